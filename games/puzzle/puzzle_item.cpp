/*
 * Drives one picture button: its icon, its done mark, the rise of its card and the tap that opens
 * the picture. Init can be called again to give the same button another mode. The first rise comes
 * from OnStart and later ones from OnEnable, with oneTime telling the two apart; both go through
 * PlayEntrance, where lockAnim and the tween handle keep a running rise from being restarted.
 */
#include "games/puzzle/puzzle_item.h"

#include "games/puzzle/mode_sub_names.h"
#include "games/puzzle/puzzle_manager.h"
#include "games/puzzle/puzzle_progress.h"
#include "platform/audio/audio_player.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::puzzle {

ENGINE_DEFINE_COMPONENT(PuzzleItem)
void PuzzleItem::Describe(engine::TypeBuilder<PuzzleItem>& t) {
    t.Field("puzzleIcon", &PuzzleItem::puzzleIcon)
        .Field("doneMark", &PuzzleItem::doneMark)
        .Field("mode", &PuzzleItem::mode)
        .Field("indexInTable", &PuzzleItem::indexInTable)
        .Operation("ItemClick", [](PuzzleItem& i) { i.ItemClick(); });
}

void PuzzleItem::Init(ModeSub newMode, int index, const engine::Sprite& sprite) {
    mode = newMode;
    indexInTable = index;
    if (engine::UiImage* icon = puzzleIcon.Get()) icon->SetSprite(sprite);
    // The mark depends on the mode, so it is read again whenever the button changes mode.
    RefreshDone();
}

void PuzzleItem::RefreshDone() {
    if (engine::Object* mark = doneMark.Get()) mark->SetActive(PuzzleProgress::IsSolved(mode, indexInTable));
}

void PuzzleItem::OnStart() {
    oneTime = true;
    if (auto* button = GetObject().GetComponent<engine::UiButton>())
        button->OnClick.Add(engine::WeakCall(this, [](PuzzleItem& item) {
            // A click that arrives while the button is hidden or disabled is dropped.
            if (item.IsActiveAndEnabled()) item.ItemClick();
        }));
    PlayEntrance();
}

void PuzzleItem::OnEnable() {
    if (!oneTime) return; // the first frame plays it
    RefreshDone();
    PlayEntrance();
}

engine::Object* PuzzleItem::Card() const { return GetObject().ChildCount() > 0 ? GetObject().Child(0) : nullptr; }

void PuzzleItem::PlayEntrance() {
    engine::Object* card = Card();
    // A rise still running is not started over; one that was stopped on the
    // way (its card's tweens rewound) no longer holds the lock.
    if (!card || (lockAnim && entrance.IsActive())) return;
    // The rest height is read once, before the first rise. A card resting at 100 starts at 60; if
    // stopped at 80 and measured again, it would take 80 as its rest and sink with each
    // interruption.
    if (!restKnown) {
        restY = card->LocalPosition().y;
        restKnown = true;
    }
    lockAnim = true;
    card->SetLocalPosition({card->LocalPosition().x, restY, card->LocalPosition().z});
    // From the drop up to the rest place, which the card holds now.
    entrance = engine::Tween::LocalMoveY(card, restY - kEntranceDrop, kEntranceSeconds)
        .From()
        .OnComplete(engine::WeakCall(this, [](PuzzleItem& item) { item.lockAnim = false; }));
}

void PuzzleItem::ItemClick() {
    if (auto* player = GetObject().GetComponent<engine::AudioPlayer>()) player->Play();
    if (PuzzleManager* manager = PuzzleManager::Instance()) manager->PuzzleSeleted(mode, indexInTable);
    else engine::LogWarning("PuzzleItem: no PuzzleManager in the scene; the picture does not open");
    // Stored even when no manager was there to open the board; the grid's suggestion starts its
    // search from this index.
    PuzzleProgress::SetLastChosen(indexInTable);
}

} // namespace com::wrenlet::mirel::puzzle

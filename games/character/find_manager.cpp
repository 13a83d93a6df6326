/*
 * Keeps the progress of a find game made of pairs, hearts, hints and leaves. At the start it
 * resets the hints and listens to both sides of each pair; a side that is activated leads to
 * FoundPair, which closes the pair, lights the next heart and, after the last pair, announces the
 * end once. ShowFind spends a hint on the first open pair. Leaves are tracked apart from the pairs
 * and end in their own event. On each update a small key is compared to decide whether the touch
 * hint has to be set again.
 */
#include "games/character/find_manager.h"

#include "games/character/character_sound.h"
#include "games/character/find_item.h"
#include "games/character/leaf_remove.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/save_ultil.h"
#include "toolkit/next_touch.h"

using com::wrenlet::mirel::dance::ItemMath;
using com::wrenlet::mirel::dance::TwinFindItem;

// {"id": 0, "leftItem": "Left/Dog", "rightItem": "Right/Cat"}
template <> struct engine::FieldCodec<TwinFindItem> {
    using Side = FieldCodec<Handle<ItemMath>>;
    static constexpr const char* name = "pair";
    static bool Read(const Json& j, TwinFindItem& out, FieldContext& ctx) {
        if (!j.is_object()) {
            ctx.Problem("expected {\"id\": n, \"leftItem\": path, \"rightItem\": path}");
            return false;
        }
        // Each present field is read even after an earlier one failed, because the call stands
        // left of "&& ok"; one pass can so report several problems. An absent key leaves its field
        // as it was.
        bool ok = true;
        if (j.contains("id")) ok = FieldCodec<int>::Read(j["id"], out.id, ctx) && ok;
        if (j.contains("leftItem")) ok = Side::Read(j["leftItem"], out.leftItem, ctx) && ok;
        if (j.contains("rightItem")) ok = Side::Read(j["rightItem"], out.rightItem, ctx) && ok;
        return ok;
    }
    // Only the setup is written; hasFinish is progress and stays out of the data.
    static Json Write(const TwinFindItem& v) {
        return Json{{"id", v.id}, {"leftItem", Side::Write(v.leftItem)}, {"rightItem", Side::Write(v.rightItem)}};
    }
    // Moves both handles through the clone map, so a copied pair refers to the copied items and
    // not to the originals.
    static void Remap(TwinFindItem& v, const CloneMap& map) {
        Side::Remap(v.leftItem, map);
        Side::Remap(v.rightItem, map);
    }
};

namespace com::wrenlet::mirel::dance {

engine::Handle<FindManager> FindManager::instance;

namespace {
constexpr const char* kHelpCounter = "HelpCounter";
// Index in sprites of the picture a heart gets once its pair is found.
constexpr int kLitHeart = 1;
} // namespace

ENGINE_DEFINE_COMPONENT(FindManager)
void FindManager::Describe(engine::TypeBuilder<FindManager>& t) {
    t.Field("findItem", &FindManager::findItem)
        .Field("spriteRenderers", &FindManager::spriteRenderers)
        .Field("sprites", &FindManager::sprites)
        .Field("leafRemoves", &FindManager::leafRemoves)
        .Field("LeafFinish", &FindManager::LeafFinish)
        .Field("twinFindItems", &FindManager::twinFindItems)
        .Field("AllFound", &FindManager::AllFound)
        .Operation("UpdateHeart", [](FindManager& m) { m.UpdateHeart(); })
        .Operation("ShowFind", [](FindManager& m) { m.ShowFind(); })
        .Operation("UpdateLeaf", [](FindManager& m) { m.UpdateLeaf(); })
        .Operation("ShowChaiToc", [](FindManager& m) { m.ShowChaiToc(); });
}

void FindManager::OnCreate() {
    // An instance already queued for destruction doesn't count as live, so the manager of a new
    // scene can take over before the old one is gone.
    if (FindManager* live = instance.Get(); live && live != this && !live->GetObject().DestroyQueued()) {
        engine::LogError("Another instance of FindManager is already exist! Destroying self...");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    instance = this;
}

void FindManager::OnDestroy() {
    // A duplicate being destroyed must not clear the handle of the manager that stays.
    if (instance.Get() == this) instance = nullptr;
}

void FindManager::OnStart() {
    // Keeps a rejected duplicate from resetting the hints and listening to the same pairs.
    if (instance.Get() != this) return;
    // Every visit starts with the same number of hints, whatever was kept.
    const engine::PrefKind kind = engine::Prefs().KeyKind(kHelpCounter);
    if (kind != engine::PrefKind::None && kind != engine::PrefKind::Int)
        engine::LogWarning("HelpCounter was stored as something other than a number; replaced by " +
                           std::to_string(kHintsPerVisit));
    // Stored before the button is updated, as the button reads its number from the store.
    SaveUltil::SetHelpCounter(kHintsPerVisit);
    if (FindItem* button = findItem.Get()) button->UpdateText();
    for (size_t k = 0; k < twinFindItems.size(); ++k) {
        TwinFindItem& pair = twinFindItems[k];
        if (!pair.leftItem || !pair.rightItem)
            engine::LogWarning("FindManager: pair " + std::to_string(pair.id) + " lacks a side; the side it has still counts");
        // Both sides carry the same index k, so finding either one finishes the pair. The index is
        // captured rather than a pointer to the pair, and FoundPair checks it again.
        for (ItemMath* side : {pair.leftItem.Get(), pair.rightItem.Get()})
            if (side) side->OnActived.Add(engine::WeakCall(this, [k](FindManager& m) { m.FoundPair(k); }));
    }
    if (spriteRenderers.size() < twinFindItems.size())
        engine::LogWarning("FindManager: " + std::to_string(twinFindItems.size()) + " pairs but " +
                           std::to_string(spriteRenderers.size()) + " hearts");
    Mark();
}

void FindManager::OnUpdate() {
    if (instance.Get() == this && MarkKey() != markKey) Mark();
}

int FindManager::Found() const {
    int n = 0;
    for (const TwinFindItem& p : twinFindItems) n += p.hasFinish ? 1 : 0;
    return n;
}

void FindManager::UpdateHeart() {
    // Moves on even when no heart is there, so with 5 pairs and 3 hearts the last two pairs are
    // counted without lighting anything.
    ++index_;
    if (index_ < 0 || index_ >= int(spriteRenderers.size())) return;
    engine::SpriteRenderer* heart = spriteRenderers[size_t(index_)].Get();
    if (!heart) return;
    engine::Handle<engine::SpriteRenderer> h(heart);
    // With fewer than two sprites the heart keeps its own picture and is only punched.
    engine::Sprite lit = sprites.size() > size_t(kLitHeart) ? sprites[kLitHeart] : heart->sprite;
    engine::Tween::PunchScale(&heart->GetObject(), engine::Vec3{0.5f, 0.5f, 0.5f}, kHeartSeconds, 10, 1)
        .SetDelay(kHeartAfter)
        .SetEase(engine::Ease::OutBack)
        .OnStart([h, lit] {
            // Runs when the delay is over, so the picture changes together with the punch and the
            // sound; the heart may have been destroyed by then.
            if (h) h->sprite = lit;
            sound::Play(sound::kSuccess);
        });
}

void FindManager::FoundPair(size_t k) {
    // The second side of a finished pair ends here, so a pair lights one heart only.
    if (k >= twinFindItems.size() || twinFindItems[k].hasFinish) return;
    TwinFindItem& pair = twinFindItems[k];
    // Set before the sides are told, so a report they raise in return stops at the check above.
    pair.hasFinish = true;
    for (ItemMath* side : {pair.leftItem.Get(), pair.rightItem.Get()})
        if (side) side->OutActived();
    sound::Play(sound::kPress);
    UpdateHeart();
    // The flag keeps the ending from being started a second time.
    if (Found() == int(twinFindItems.size()) && !allFoundTold) {
        allFoundTold = true;
        StartRoutine(TellAllFound());
    }
}

engine::Routine FindManager::TellAllFound() {
    // Waits out the delay and the punch of the last heart, so the fanfare doesn't cover them.
    co_await engine::Wait(kHeartAfter + kHeartSeconds);
    sound::Play(sound::kFanfare);
    AllFound.Invoke();
}

// Goes by list order, so hints follow the order of the pairs in the scene. The pointer leads into
// the vector and is valid only while that isn't resized; null means all pairs are found.
TwinFindItem* FindManager::GetFindItem() {
    for (TwinFindItem& p : twinFindItems)
        if (!p.hasFinish) return &p;
    return nullptr;
}

void FindManager::ShowFind() {
    TwinFindItem* pair = GetFindItem();
    // Nothing is spent when all pairs are found or no hint is left.
    if (!pair || FindItem::HintsLeft() <= 0) return;
    // A hint already lighting this pair is not paid for again.
    for (ItemMath* side : {pair->leftItem.Get(), pair->rightItem.Get()})
        if (side && side->HintShowing()) return;
    // Written first, then shown: from 3 hints the store goes to 2 and the button reads 2.
    SaveUltil::SetHelpCounter(FindItem::HintsLeft() - 1);
    for (ItemMath* side : {pair->leftItem.Get(), pair->rightItem.Get()})
        if (side) side->ShowHelp();
    if (FindItem* button = findItem.Get()) button->UpdateText();
}

bool FindManager::CheckLeaf() const {
    // An empty handle counts as a removed leaf, and an empty list as finished.
    for (const auto& leaf : leafRemoves)
        if (leaf && !leaf->IsRemove()) return false;
    return true;
}

void FindManager::UpdateLeaf() {
    if (CheckLeaf()) RaiseLeafFinish();
}

// Ends the leaf step without asking whether leaves remain; RaiseLeafFinish still lets it through
// only once.
void FindManager::ShowChaiToc() { RaiseLeafFinish(); }

void FindManager::RaiseLeafFinish() {
    // Two leaves pulled within the report delay both see every leaf gone;
    // what follows the leaves starts once.
    if (leavesDone) return;
    // Set before the event, so a listener that comes back here can't raise it again.
    leavesDone = true;
    LeafFinish.Invoke();
}

// What the hint shows: a pair being lit by a hint, else the hint button
// while hints are left, else every pair still to find.
int FindManager::MarkKey() const {
    // Packs the state in one number: found pairs times 4, plus 2 while hints are left, plus 1 for
    // a lit pair. Two found, hints left and one pair lit give 8 + 2 + 1 = 11; when the hint fades
    // it is 10, and the difference triggers Mark.
    int key = Found() * 4 + (FindItem::HintsLeft() > 0 ? 2 : 0);
    for (const TwinFindItem& p : twinFindItems)
        if (!p.hasFinish && p.leftItem && p.leftItem->HintShowing()) key += 1;
    return key;
}

void FindManager::Mark() {
    // Stored along with the marking, so OnUpdate stays quiet until the state changes again.
    markKey = MarkKey();
    // The old marks go first; otherwise found items and a spent hint button would stay offered.
    toolkit::NextTouch::Clear(*this);
    // The order of the calls below is the order of preference, so the lit pair has to come first.
    for (const TwinFindItem& p : twinFindItems)
        if (!p.hasFinish && p.leftItem && p.leftItem->HintShowing()) toolkit::NextTouch::Tap(*this, p.leftItem->GetObject());
    // The button is left out once all pairs are found, even with hints remaining.
    if (findItem && FindItem::HintsLeft() > 0 && Found() < int(twinFindItems.size()))
        toolkit::NextTouch::Tap(*this, findItem->GetObject());
    for (const TwinFindItem& p : twinFindItems) {
        if (p.hasFinish) continue;
        if (p.leftItem) toolkit::NextTouch::Tap(*this, p.leftItem->GetObject());
        if (p.rightItem) toolkit::NextTouch::Tap(*this, p.rightItem->GetObject());
    }
}

} // namespace com::wrenlet::mirel::dance

/*
 * Handles the found mark and the hint light of one tappable thing. A tap only raises OnActived and
 * changes nothing here; the listener decides whether to call OutActived, which closes the contact
 * area at once and shows the mark after a pause. Hints run in their own routine, independent of
 * the mark.
 */
#include "games/character/item_math.h"

#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(ItemMath)
void ItemMath::Describe(engine::TypeBuilder<ItemMath>& t) {
    t.Field("collider2d", &ItemMath::collider2d)
        .Field("checkMath", &ItemMath::checkMath)
        .Field("finding", &ItemMath::finding)
        .Field("OnActived", &ItemMath::OnActived)
        .Operation("ActivedMath", [](ItemMath& m) { m.ActivedMath(); })
        .Operation("OutActived", [](ItemMath& m) { m.OutActived(); })
        .Operation("ShowHelp", [](ItemMath& m) { m.ShowHelp(); });
}

bool ItemMath::ReadyForTouch() const { return collider2d && collider2d->Enabled(); }

void ItemMath::OutActived() {
    if (collider2d) collider2d->SetEnabled(false);
    StartRoutine(MarkFound());
}

engine::Routine ItemMath::MarkFound() {
    co_await engine::Wait(kMarkAfter);
    ShowAnimation(checkMath.Get());
}

void ItemMath::ShowAnimation(engine::Object* go) {
    if (!go) return;
    go->SetActive(true);
    engine::Tween::PunchScale(go, engine::Vec3{1.2f, 1.2f, 1.2f}, 0.5f, 4, 1).SetEase(engine::Ease::OutBack);
}

void ItemMath::HidenAnimation(engine::Object* go) {
    if (!go) return;
    // The object may be gone before the tween ends, so the callback holds a handle and tests it
    // instead of keeping the raw pointer.
    engine::Handle<engine::Object> h(go);
    engine::Tween::Scale(go, engine::Vec3{0, 0, 0}, 0.5f).From().SetEase(engine::Ease::OutBack).OnComplete([h] {
        if (h) h->SetActive(false);
    });
}

void ItemMath::ShowHelp() { StartRoutine(Help()); }

// One hint counts for 0.2 + 6.2 = 6.4 s, so HintShowing is already true during the short delay
// before the light appears.
engine::Routine ItemMath::Help() {
    ++hints;
    co_await engine::Wait(kHelpAfter);
    if (finding) finding->SetActive(true);
    co_await engine::Wait(kHelpSeconds);
    if (finding) finding->SetActive(false);
    --hints;
}

} // namespace com::wrenlet::mirel::dance

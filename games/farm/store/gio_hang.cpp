/*
 * Runs the cart from its roll-in to its first tap. Show starts the roll, and its end reveals the
 * hand, enables the contact area and points the guide at the cart. PlayAnim then bounces on every
 * tap, but hasActived lets the delivery happen once.
 */
#include "games/farm/store/gio_hang.h"

#include "games/farm/effect_helper.h"
#include "games/farm/farm_sound.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::farm {

namespace {
constexpr int kRollSound = 3;
constexpr int kHeartsOrder = 5;
} // namespace

ENGINE_DEFINE_COMPONENT(GioHang)
void GioHang::Describe(engine::TypeBuilder<GioHang>& t) {
    t.Field("moveFrom", &GioHang::moveFrom)
        .Field("moveTo", &GioHang::moveTo)
        .Field("handEffect", &GioHang::handEffect)
        .Field("colliderActived", &GioHang::colliderActived)
        .Field("OnClick", &GioHang::OnClick)
        .Operation("Show", [](GioHang& g) { g.Show(); })
        .Operation("PlayAnim", [](GioHang& g) { g.PlayAnim(); });
}

void GioHang::Show() {
    GetObject().SetActive(true);
    FarmSound::CallSoundGame(kRollSound);
    engine::Tween::Move(&GetObject(), moveTo, kRollSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(engine::WeakCall(this, [](GioHang& self) {
            if (self.handEffect) self.handEffect->SetActive(true);
            if (self.colliderActived) self.colliderActived->SetEnabled(true);
            // PlayAnim can also be run as an operation before the roll ends; a cart already tapped
            // is not offered again.
            if (!self.hasActived) toolkit::NextTouch::Tap(self, self.GetObject());
        }));
}

void GioHang::PlayAnim() {
    // Finishes the running tween first, so a tap within the 0.3 s bounce starts from the rest
    // scale and not from a stretched one.
    engine::Tween::Kill(&GetObject(), true);
    engine::Tween::PunchScale(&GetObject(), {0, 0.1f, 0}, {.seconds = 0.3f, .vibrato = 1});
    if (hasActived) return;
    // Set before OnClick runs, so a listener that calls PlayAnim again gets only a bounce and no
    // second delivery.
    hasActived = true;
    toolkit::NextTouch::Clear(*this);
    OnClick.Invoke();
    if (handEffect) handEffect->SetActive(false);
    EffectHelper::Hearts(GetObject().Position() + engine::Vec3(0, 1, 0), kHeartsOrder);
}

} // namespace com::wrenlet::mirel::farm

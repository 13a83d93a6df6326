/*
 * Start-up and holding behaviour of three care tools. Each finds the ItemDrag on its own object in
 * OnStart if the scene names none. SuaRuaMat and KhanMat then run a timed routine that ends by
 * enabling that drag, while VoiSen ties its spray to the drag's start and stop events.
 */
#include "games/character/care_tools.h"

#include "games/character/item_drag.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "toolkit/motion_helpers.h"
#include "toolkit/ui_animation.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(SuaRuaMat)
void SuaRuaMat::Describe(engine::TypeBuilder<SuaRuaMat>& t) {
    t.Field("itemDrag", &SuaRuaMat::itemDrag).Field("uiAnimation", &SuaRuaMat::uiAnimation);
}

void SuaRuaMat::OnStart() {
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    StartRoutine(FlyIn());
}

engine::Routine SuaRuaMat::FlyIn() {
    co_await engine::Wait(kFlyInAfter);
    ItemAnimation* flight = uiAnimation.Get();
    // Subscribe before enabling, so that even a very short flight cannot finish unheard and leave
    // landed false.
    if (flight) {
        flight->OnComplete.Add(engine::WeakCall(this, [](SuaRuaMat& s) { s.landed = true; }));
        flight->SetEnabled(true);
    }
    co_await engine::Wait(kReadyAfter);
    // A fly-in longer than the wait would still move the bottle under the
    // child's finger: it becomes usable once it has landed.
    if (flight) co_await engine::Until([this] { return landed || !uiAnimation; });
    ItemDrag* drag = itemDrag.Get();
    if (!drag) co_return;
    drag->SetEnabled(true);
    // The bottle comes back to where it landed (the flight's end, which the
    // animation gives in its parent's space), wherever the bar hangs.
    drag->ResetPosition(GetObject().Position());
}

ENGINE_DEFINE_COMPONENT(VoiSen)
void VoiSen::Describe(engine::TypeBuilder<VoiSen>& t) {
    t.Field("itemDrag", &VoiSen::itemDrag).Field("effect", &VoiSen::effect);
}

void VoiSen::OnStart() {
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    if (ItemDrag* d = itemDrag.Get()) {
        // The weak calls let the drag outlive this component without calling into a destroyed
        // object.
        d->onStartDrag.Add(engine::WeakCall(this, [](VoiSen& v) { v.Spray(true); }));
        d->onStopDrag.Add(engine::WeakCall(this, [](VoiSen& v) { v.Spray(false); }));
    }
}

void VoiSen::Spray(bool on) {
    if (effect) effect->SetActive(on);
}

ENGINE_DEFINE_COMPONENT(KhanMat)
void KhanMat::Describe(engine::TypeBuilder<KhanMat>& t) {
    t.Field("spriteRenderer", &KhanMat::spriteRenderer)
        .Field("collider2d", &KhanMat::collider2d)
        .Field("itemDrag", &KhanMat::itemDrag)
        .Field("uiAnimation", &KhanMat::uiAnimation)
        .Field("maxCounter", &KhanMat::maxCounter)
        .Field("deltaCounter", &KhanMat::deltaCounter)
        .Operation("Actived", [](KhanMat& k) { k.Actived(); });
}

void KhanMat::OnStart() {
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    if (UIAnimation* pop = uiAnimation.Get()) pop->SetEnabled(true);
    StartRoutine(Ready());
}

// The wait is a fixed 0.5 s from OnStart and does not ask whether the pop-in has ended;
// lengthening that animation means raising kReadyAfter too.
engine::Routine KhanMat::Ready() {
    co_await engine::Wait(kReadyAfter);
    Actived();
}

void KhanMat::Actived() {
    if (ItemDrag* d = itemDrag.Get()) d->SetEnabled(true);
}

} // namespace com::wrenlet::mirel::dance

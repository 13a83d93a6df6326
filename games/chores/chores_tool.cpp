/*
 * Turns pointer events into press, hold and release for a draggable tool, and manages its timed
 * return. keo says whether it is held, locked whether it is out of play, and homing holds the id
 * of the pending return, 0 when there is none.
 */
#include "games/chores/chores_tool.h"

#include "games/chores/chores_steps.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/input/pointer_event.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(ChoresTool)

void ChoresTool::Describe(engine::TypeBuilder<ChoresTool>& t) {
    t.Field("offSet_x", &ChoresTool::offSet_x).Field("offSet_y", &ChoresTool::offSet_y);
}

bool ChoresTool::AreaOn() const { return chores::AreasOn(GetObject()); }

void ChoresTool::SetArea(bool on) { chores::SetAreas(&GetObject(), on); }

void ChoresTool::OnPointerDown(const engine::PointerEvent& e) {
    if (!AreaOn() || locked) return;
    keo = true;
    const engine::Vec3 p = GetObject().Position();
    // Keeps the tool from jumping to the finger: tool at (5, 2) and finger at (4, 1) give (1, 1),
    // so a drag to (7, 3) puts it at (8, 4).
    offSet_x = p.x - e.world.x;
    offSet_y = p.y - e.world.y;
    Pressed();
}

void ChoresTool::OnPointerDrag(const engine::PointerEvent& e) {
    if (!keo || !AreaOn()) return;
    GetObject().SetPosition(HeldPosition(e.world));
}

void ChoresTool::OnPointerUp(const engine::PointerEvent&) {
    if (!keo || !AreaOn()) return;
    keo = false;
    Released(true);
}

void ChoresTool::OnDisable() {
    if (!keo) return;
    keo = false;
    Released(false);
}

engine::Vec3 ChoresTool::HeldPosition(engine::Vec3 finger) const {
    return {finger.x + offSet_x, finger.y + offSet_y, kHeldDepth};
}

void ChoresTool::Lock() {
    locked = true;
    keo = false;
    // Otherwise an Unlock() during the glide would let the old return still run Home().
    if (homing) StopRoutine(homing);
    homing = 0;
    SetArea(false);
}

void ChoresTool::Unlock() {
    locked = false;
    SetArea(true);
}

void ChoresTool::GlideHome(engine::Vec3 home, float seconds, engine::Ease ease) {
    SetArea(false);
    engine::Tween::Move(&GetObject(), home, seconds).SetEase(ease);
    // An earlier, shorter return would switch the area on in the middle of this glide.
    if (homing) StopRoutine(homing);
    homing = StartRoutine(BackInPlay(seconds));
}

engine::Routine ChoresTool::BackInPlay(float seconds) {
    co_await engine::Wait(seconds);
    // Cleared before Home(), so a new glide started there does not stop this routine.
    homing = 0;
    if (locked) co_return;
    SetArea(true);
    Home();
}

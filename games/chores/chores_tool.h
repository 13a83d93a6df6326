#pragma once
// ChoresTool: what every tool and item the child drags in a chores scene
// does (a bowl, a hand, a cloth, a mop, a garment). It reacts only while
// one of its contact areas is on: a press records the offset between the
// tool and the finger and holds it (keo); while held it sits at finger +
// offset at depth 10 (HeldPosition may change that: the kitchen's hand
// follows without an offset and stays below a line); a release lets go.
// What a press and a release also do is the variant's (Pressed, Released):
// a tool either stays where it is let go or glides home (GlideHome), and a
// gliding tool becomes touchable again only when it is home.
//
// Lock() takes the tool out of play (area off, not held) and cancels a
// return to play that is still pending, so a tool locked during its glide
// home stays locked; Unlock() gives it back. A tool that is hidden while
// held lets go without a release (the engine sends it none).
//
// For the idle hint and random play a tool is ready while its area is on,
// it is not gliding home and it is not locked.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "toolkit/next_touch.h"

class ChoresTool : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(ChoresTool, engine::Component)

public:
    static constexpr float kHeldDepth = 10;

    float offSet_x = 0, offSet_y = 0; // tool minus finger at the press
    bool keo = false;                 // held

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDisable() override;

    // Out of play until Unlock(): area off, not held, no pending return.
    void Lock();
    void Unlock();
    bool Locked() const { return locked; }
    bool AreaOn() const;
    bool Gliding() const { return homing != 0; }
    bool ReadyForTouch() const override { return AreaOn() && !locked && homing == 0; }

protected:
    // Where the held tool goes for a finger at `finger` (world).
    virtual engine::Vec3 HeldPosition(engine::Vec3 finger) const;
    virtual void Pressed() {}
    // released: a real release (false: hidden while held).
    virtual void Released(bool /*released*/) {}
    // Back in play after GlideHome.
    virtual void Home() {}

    // Area off; a tween to `home` (world) over `seconds`; after `seconds`
    // the area comes back on and Home() runs, unless the tool was locked
    // meanwhile.
    void GlideHome(engine::Vec3 home, float seconds, engine::Ease ease);
    void SetArea(bool on);

private:
    engine::Routine BackInPlay(float seconds);
    engine::RoutineId homing = 0;
    bool locked = false;
};

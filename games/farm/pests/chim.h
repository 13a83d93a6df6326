#pragma once
// Chim: a bird of the last swarm. It flies in to its perch on a plot; when
// the scarecrow scares it, it says so in a bubble after a moment of its
// own, then flies off the screen, perhaps turning round first.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class Chim : public engine::Component {
    ENGINE_COMPONENT(Chim, engine::Component)
public:
    static constexpr int kLowRaise = 40; // birds perched below y = 0 draw this much higher
    static constexpr float kBubbleScale = 0.4f;

    engine::Handle<engine::Object> skeletonAnimation; // empty: this object
    engine::Handle<engine::ContactArea> colliderActived;
    engine::Handle<engine::Object> textBox;
    engine::Vec3 startPos;
    int startOrder = 0;
    bool IsOut = false;

    void OnStart() override;
    // Flies in to where the farm put it.
    void MoveFrom();
    // Scared: the bubble, then off it goes (a routine).
    void ShowTextBox();
    void MoveOut();

private:
    // Takes the perch (and the drawing order for it) once, before the
    // first flight or on the first frame, whichever comes first.
    void Perch();
    engine::Routine ShowTextBoxIE();
    bool perched = false;
};

} // namespace com::wrenlet::mirel::farm

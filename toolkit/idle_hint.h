#pragma once
// IdleHint: how the idle hint looks. It puts the hint hand on the marked
// item (👆 under it, or 👇 over it where there is no room below), tapping
// for a tap, travelling from the item to the target and back for a drag,
// and makes the item pulse. It draws on a canvas of its own in the active
// scene, above the game's interface and below the service overlays, and
// catches no presses. The hand never covers a button: it moves aside, and
// hides where it cannot.
//
// The pulse is put on at the end of each frame and taken off at the start
// of the next, so the frame shows it but nothing the game runs (its
// tweens, presses, contacts) ever sees the item at anything but its own
// scale; a scale the game changes meanwhile is left as the game set it.
#include <optional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "toolkit/next_touch.h"

namespace engine {
class Object;
class World;
} // namespace engine

namespace toolkit {

class IdleHint {
public:
    static constexpr int kCanvasOrder = 29000; // under the banner and the dialogs
    static constexpr float kHandSize = 84;     // design pixels
    static constexpr float kPulse = 0.08f;     // how much the item grows
    static constexpr float kPulseSeconds = 0.9f;

    // Shows touch (a new one starts its motion from the beginning).
    void Show(engine::World& world, const ReadyTouch& touch);
    // Moves the hand on by dt and puts the pulse on for this frame.
    void Animate(engine::World& world, float dt);
    void Hide();
    // Takes this frame's pulse off again (the start of the next frame).
    void TakePulseOff();

    bool Showing() const { return current.has_value(); }
    const std::optional<ReadyTouch>& Current() const { return current; }
    // The hand object (tests).
    engine::Object* Hand() const { return hand.Get(); }

private:
    void EnsureHand(engine::World& world);
    // Where the fingertip is t seconds into the motion, in screen pixels.
    engine::Vec2 Fingertip(float t) const;
    // Places the hand for a fingertip at screen point p; false where it
    // would cover a button or leave the screen.
    bool Place(engine::World& world, engine::Vec2 p);

    std::optional<ReadyTouch> current;
    float time = 0;
    engine::Handle<engine::Object> canvas, hand;
    std::vector<engine::Rect> buttons; // screen rectangles the hand keeps off
    float sinceButtons = 0;

    engine::Handle<engine::Object> pulsed;
    engine::Vec3 restScale, pulsedScale;
    bool pulseOn = false;
};

} // namespace toolkit

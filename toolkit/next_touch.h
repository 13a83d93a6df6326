#pragma once
// What to touch next: one hint system for every game.
//
// A game marks what the child should touch now: an object to tap, or an
// item and the place to drag it to. A stage may mark several alternatives
// (the first one marked is the one hinted) and clears its marks when it
// moves on; a mark whose owner or object is destroyed goes by itself.
// Nothing else is asked of a game:
//
//   NextTouch::Tap(*this, bin);                     // tap the bin
//   NextTouch::Drag(*this, spade, plot);            // the spade onto the plot
//   NextTouch::Clear(*this);                        // the stage is over
//
// A mark counts only while it would work now (it is "ready"): its object
// is active, a press at its place reaches exactly that object (no popup,
// ad or loading screen covers it), and every component of the object that
// is a TouchReadiness agrees, as does every one on a drag's target and
// on the place it goes by on the way (a drag item gliding home is not
// ready; a plot already dug is no target).
//
// The idle hint: once a mark has been ready for idleSeconds (4 by
// default) with no progress, the item pulses and the hint hand 👆 points
// at it; for a drag the hand travels from the item to the target and back
// until the child acts. The wait starts again whenever the marks change and
// whenever the child presses a marked thing. The hand leaves at once on any
// touch, never shows while a loading screen, a dialog, an ad or a paused
// game is up, and never covers a button (the home button above all).
//
// Random play (the monkey) reads Ready() to play the marks.
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Object;
class World;
} // namespace engine

namespace toolkit {

// A component whose object can be under the finger and still not react to
// a touch now (a drag item switched off or on its way home, a step that
// has started) says so; marks naming its object wait until it is ready.
class TouchReadiness {
public:
    virtual ~TouchReadiness() = default;
    virtual bool ReadyForTouch() const = 0;
};

struct DragOptions {
    // A place the drag must pass over before the target, within the same
    // press (a caterpillar the tweezers pick up on the way to the jar).
    engine::Object* via = nullptr;
    // The part of the item that must reach the places (a tool's tip);
    // without it, the point where the item is pressed.
    engine::Object* tip = nullptr;
    // Where on the target the drag ends, in world coordinates (the dirt
    // still left on a board), asked each time the marks are read; without
    // it, or when it gives none, the target's place.
    std::optional<engine::Vec3> (*endOn)(const engine::Object& target) = nullptr;
};

// A mark that would work now, with the finger's way in screen pixels:
// where to press, then (for a drag) every place to pass, the last one
// where to let go.
struct ReadyTouch {
    engine::Object* item = nullptr;   // what is tapped or dragged
    engine::Object* target = nullptr; // where a drag goes; nullptr for a tap
    std::vector<engine::Vec2> path;
    bool IsDrag() const { return target != nullptr; }
};

class NextTouch {
public:
    static constexpr float kDefaultIdleSeconds = 4;

    // ---- marking (games)
    static void Tap(engine::Component& owner, engine::Object& what);
    static void Drag(engine::Component& owner, engine::Object& item, engine::Object& target, DragOptions options = {});
    // Removes every mark owner made.
    static void Clear(engine::Component& owner);
    // A touch was refused (the thing cannot be used yet): the hint shows
    // as soon as the finger lifts, without the wait.
    static void Remind(engine::World& world);

    // ---- reading (random play, scripts, tests)
    // The ready marks of the world, in the order they were made.
    static std::vector<ReadyTouch> Ready(engine::World& world);
    // What the idle hint shows now, if it shows.
    static std::optional<ReadyTouch> Hinted(engine::World& world);
    // How many marks the world holds, ready or not.
    static int Count(engine::World& world);

    // ---- the idle hint's wait (a setting of the run)
    static void SetIdleSeconds(engine::World& world, float seconds);
    static float IdleSeconds(engine::World& world);
};

} // namespace toolkit

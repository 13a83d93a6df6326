#pragma once
// An animation state machine on an object: the controller's states each
// play a clip on the object and on objects below it; parameters (bools,
// triggers, numbers) set by game code choose the transitions between them.
//
// - Data: `controller` names a controller document by content path, or
//   `controllerData` holds one inline (it wins when both are given).
// - Enabling (the component, or showing its object) starts the default state
//   from its beginning; disabling freezes the pose where it is, except that
//   relative tracks hand their properties back to the values they started
//   from. Parameters keep their values across disable and enable.
// - Each frame (see AnimationSystem) the state's clip moves on by the frame's
//   game time times `speed` and the state's speed, firing the events it
//   passes; then the first transition that holds (any-state ones first, then
//   the current state's, in the written order) switches states, and the
//   triggers it tested are used up. At most one switch per frame; the new
//   state starts at its beginning in that frame.
// - A state started in a frame shows its first pose in that frame and moves
//   on from the next one.
// - Unknown parameter or state names, and targets that cannot be found, are
//   logged once per animator and otherwise ignored.
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/clip_clock.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace engine {

class SpriteRenderer;
class UiGraphic;
class UiImage;

class Animator : public Component, public AnimationTicker {
    ENGINE_COMPONENT(Animator, Component)
public:
    std::string controller;       // content path of a controller document
    ControllerRef controllerData; // an inline controller
    float speed = 1;              // 0 holds the pose; negative reads as 0

    // Uses this controller from now on (as controllerData): parameters go
    // back to their defaults and, when enabled, the default state starts.
    // Changing the fields has the same effect at the next call or frame.
    void SetController(ControllerRef c);
    // The controller in use (loading it now if need be); nullptr when none is set.
    const AnimatorController* Controller();

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    bool HasParameter(const std::string& name);

    // Jumps to a state at its beginning (a log line and nothing else for an unknown name).
    void Play(const std::string& state);
    bool HasState(const std::string& state);
    // The current state's name; empty without states or before the first enable.
    std::string CurrentState() const;
    float StateTime() const;       // seconds of clip time in the current state
    float NormalizedTime() const;  // in passes of its clip: 1 is the end of the first pass
    // Finds the targets of the tracks again (after objects below were added or renamed).
    void Rebind();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimationTick(float dt) override;

private:
    // An object a track animates, with what it was when the animator was enabled.
    struct Binding {
        std::string path;
        Handle<Object> object;
        Handle<SpriteRenderer> sprite;
        Handle<UiGraphic> graphic;
        Handle<UiImage> image;
        Vec3 restPosition;
        float restRotation = 0;
        Vec3 restScale{1, 1, 1};
        Color restColor;
    };

    bool EnsureController();
    void Switch(ControllerRef next);
    void ResetParameters();
    int ParameterIndex(const std::string& name, ParameterType type, const char* action);
    void EnterState(int index);
    void AdvanceState(double dt);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ApplyPose();
    void CaptureRest();
    void RestoreRelative();
    Binding* BindingFor(const std::string& path);
    void WarnOnce(const std::string& key, const std::string& message);
    std::string Origin() const;

    ControllerRef active; // the controller in use
    bool loaded = false;  // active was looked up from the fields...
    ControllerRef loadedData; // ...as they were then
    std::string loadedPath;
    std::vector<double> values; // one per parameter
    std::vector<Binding> bindings;
    std::vector<std::vector<int>> trackBindings; // per state, per track: an index into bindings
    int state = -1;
    ClipClock clock;
    long long stateFrame = -1; // the frame the state began in (it does not move on in that frame)
    unsigned generation = 0;  // changes with every state entry, so callbacks notice
    std::set<std::string> warned;
};

} // namespace engine

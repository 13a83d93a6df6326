/*
 * Plays a controller's states on an object and the objects below it: each tick moves the state's
 * clock, sends the clip's events, tests transitions and writes the sampled pose. Changes to the
 * controller fields are noticed by EnsureController and carried out by Switch, which resets
 * parameters and the current state. Entering a state, switching or disabling raises generation;
 * code that calls out to events or hooks compares it with a saved copy and stops when they differ.
 * Rest values captured while binding are the base of relative tracks and are put back when a state
 * is left.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/anim_codecs.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_image.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Animator)
void Animator::Describe(TypeBuilder<Animator>& t) {
    // Each operation takes at most one argument. For bools that is the parameter's name, so the
    // value to set is part of the operation's own name.
    t.Field("controller", &Animator::controller)
        .Field("controllerData", &Animator::controllerData)
        .Field("speed", &Animator::speed)
        .Operation("SetTrigger", [](Animator& a, std::string name) { a.SetTrigger(name); })
        .Operation("ResetTrigger", [](Animator& a, std::string name) { a.ResetTrigger(name); })
        .Operation("SetBoolOn", [](Animator& a, std::string name) { a.SetBool(name, true); })
        .Operation("SetBoolOff", [](Animator& a, std::string name) { a.SetBool(name, false); })
        .Operation("Play", [](Animator& a, std::string state) { a.Play(state); })
        .Operation("Enable", [](Animator& a) { a.SetEnabled(true); })
        .Operation("Disable", [](Animator& a) { a.SetEnabled(false); });
}

// ---- controller and parameters ----------------------------------------

std::string Animator::Origin() const {
    std::string where = OwnerOrNull() ? GetObject().Path() : std::string("(no object)");
    return "animator on " + where + (controller.empty() || controllerData ? "" : " (" + controller + ")");
}

void Animator::WarnOnce(const std::string& key, const std::string& message) {
    // insert tells whether the key is new, so a message appears once per key for this animator.
    // Calls that share a key, such as Play and the parameter methods under "no controller", share
    // that single warning.
    if (warned.insert(key).second) LogWarning(Origin() + ": " + message);
}

bool Animator::EnsureController() {
    // The cheap way out for the frequent calls. Both fields are compared with what was last
    // loaded, so a change to either one, made by code or by data, takes effect at the next call.
    if (loaded && loadedData == controllerData && loadedPath == controller) return active != nullptr;
    ControllerRef next;
    if (controllerData) {
        if (!controller.empty()) WarnOnce("both", "has both controller and controllerData; the inline one is used");
        next = controllerData;
    } else if (!controller.empty()) {
        World* world = GetWorld();
        // loaded stays false on this path, so a later call tries again.
        if (!world) return false; // a template: read once it is copied into a world
        next = AnimationSystem::Of(*world).Library().Controller(controller);
    }
    // Recorded before Switch, because entering a state can run hooks that call back into this
    // method; they must find the new fields already marked as loaded. Having neither field set
    // counts as loaded too.
    loaded = true;
    loadedData = controllerData;
    loadedPath = controller;
    // Changed fields that lead to the same controller object leave the running state and the
    // parameters alone.
    if (next != active) Switch(std::move(next));
    return active != nullptr;
}

void Animator::Switch(ControllerRef next) {
    // Needs the old controller, state and bindings, so it comes before they are replaced.
    if (state >= 0) RestoreRelative();
    active = std::move(next);
    state = -1;
    ++generation;
    // Filled before a state is entered, since hooks run by the pose may already set parameters,
    // and indices from the old controller mean nothing in the new one.
    ResetParameters();
    bindings.clear();
    // While inactive only the data changes; OnEnable binds the targets and enters the default
    // state later.
    if (IsActiveAndEnabled() && active && active->defaultState >= 0) {
        Rebind();
        EnterState(active->defaultState);
    }
}

void Animator::ResetParameters() {
    // values[i] belongs to active->parameters[i]. All kinds are held as numbers; the setters store
    // bools and triggers as 0 or 1.
    values.clear();
    if (!active) return;
    for (auto& p : active->parameters) values.push_back(p.defaultValue);
}

const AnimatorController* Animator::Controller() {
    EnsureController();
    return active.get();
}

// Inline data goes before the path. Passing null falls back to the document named by controller,
// if there is one.
void Animator::SetController(ControllerRef c) {
    controllerData = std::move(c);
    EnsureController();
}

// The common lookup of the setters and getters: gives an index valid in both values and
// active->parameters, or -1 after a warning. The text in action is more than wording for messages,
// as the check for reading triggers compares it.
int Animator::ParameterIndex(const std::string& name, ParameterType type, const char* action) {
    if (!EnsureController()) {
        WarnOnce("no controller", std::string("has no controller; ") + action + "(\"" + name + "\") is ignored");
        return -1;
    }
    int i = active->FindParameter(name);
    if (i < 0) {
        WarnOnce("param " + name, "has no parameter \"" + name + "\"; " + action + " is ignored");
        return -1;
    }
    ParameterType actual = active->parameters[i].type;
    // Ints and floats stand in for each other, in reading and in writing.
    bool numbers = (type == ParameterType::Int || type == ParameterType::Float) &&
                   (actual == ParameterType::Int || actual == ParameterType::Float);
    // GetBool may look at a trigger, but SetBool cannot set one.
    bool readBool = std::string_view(action) == "GetBool" && actual == ParameterType::Trigger;
    if (actual != type && !numbers && !readBool) {
        WarnOnce("type " + name + action, "parameter \"" + name + "\" is not of the kind " + action + " uses; ignored");
        return -1;
    }
    return i;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = ParameterIndex(name, ParameterType::Bool, "SetBool"); i >= 0) values[i] = value ? 1 : 0;
}
// An unknown parameter, or one of the wrong kind, reads as false; the number getters give 0 in the
// same cases.
bool Animator::GetBool(const std::string& name) {
    int i = ParameterIndex(name, ParameterType::Bool, "GetBool");
    return i >= 0 && values[i] != 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (int i = ParameterIndex(name, ParameterType::Trigger, "SetTrigger"); i >= 0) values[i] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = ParameterIndex(name, ParameterType::Trigger, "ResetTrigger"); i >= 0) values[i] = 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = ParameterIndex(name, ParameterType::Int, "SetInteger"); i >= 0) values[i] = value;
}
int Animator::GetInteger(const std::string& name) {
    int i = ParameterIndex(name, ParameterType::Int, "GetInteger");
    // A float parameter read this way loses its fraction: 2.7 gives 2 and -2.7 gives -2.
    return i >= 0 ? int(values[i]) : 0;
}
// Works on int parameters too, cutting off the fraction: 2.7 is stored as 2.
void Animator::SetFloat(const std::string& name, float value) {
    int i = ParameterIndex(name, ParameterType::Float, "SetFloat");
    if (i < 0) return;
    // Infinities are refused as well. A stored NaN would make Greater and Less fail whatever the
    // limit.
    if (!std::isfinite(value)) {
        WarnOnce("nan " + name, "SetFloat(\"" + name + "\") with a value that is not a number is ignored");
        return;
    }
    // An int parameter keeps whole numbers only.
    values[i] = active->parameters[i].type == ParameterType::Int ? double(int(value)) : double(value);
}
float Animator::GetFloat(const std::string& name) {
    int i = ParameterIndex(name, ParameterType::Float, "GetFloat");
    return i >= 0 ? float(values[i]) : 0.0f;
}
bool Animator::HasParameter(const std::string& name) {
    return EnsureController() && active->FindParameter(name) >= 0;
}

// ---- states -----------------------------------------------------------

bool Animator::HasState(const std::string& name) { return EnsureController() && active->FindState(name) >= 0; }

// Disabling keeps state as it is, so the name of the frozen state can still be asked for.
std::string Animator::CurrentState() const {
    return active && state >= 0 && state < int(active->states.size()) ? active->states[state].name : std::string();
}
float Animator::StateTime() const { return state >= 0 ? float(clock.TotalTime()) : 0.0f; }
float Animator::NormalizedTime() const { return state >= 0 ? float(clock.NormalizedTime()) : 0.0f; }

void Animator::Play(const std::string& name) {
    if (!EnsureController()) {
        WarnOnce("no controller", "has no controller; Play(\"" + name + "\") is ignored");
        return;
    }
    int i = active->FindState(name);
    if (i < 0) {
        WarnOnce("state " + name, "has no state \"" + name + "\"; Play is ignored");
        return;
    }
    if (!IsActiveAndEnabled()) {
        // Enabling starts the default state anyway.
        WarnOnce("play inactive", "Play(\"" + name + "\") while not active is ignored");
        return;
    }
    // No transition or condition is consulted, and parameters keep their values. Playing the
    // current state again restarts it from the beginning.
    EnterState(i);
}

// Takes back the old state's relative offsets while state still points at it, then sets up the
// clock and counters. The pose comes last because its hooks may enter yet another state and must
// find this one complete.
void Animator::EnterState(int index) {
    if (state >= 0) RestoreRelative();
    state = index;
    const AnimatorState& s = active->states[index];
    clock.Start(s.clip.duration, s.clip.loop);
    World* world = GetWorld();
    // Lets AnimationTick recognise a state that began in the same frame, so it does not move on at
    // once.
    stateFrame = world ? world->Time().frameCount : -1;
    // Tells an AdvanceState or ApplyPose still running further up the call chain that the state it
    // works on has been left.
    ++generation;
    ApplyPose();
}

void Animator::OnCreate() { EnsureController(); }

void Animator::OnEnable() {
    // Signed on even without a controller, so fields set later take effect at the next frame.
    if (World* world = GetWorld()) AnimationSystem::Of(*world).Add(*this, *this);
    // Parameters are not reset here, so values set before enabling, or kept from before a
    // disabling, still count.
    if (!EnsureController() || active->defaultState < 0) return;
    // Looks the targets up again and takes their present values as the rest pose for relative
    // tracks.
    Rebind();
    // OnDisable has already taken the old state's offsets back but left state set; -1 keeps
    // EnterState from doing it a second time.
    state = -1;
    EnterState(active->defaultState);
}

void Animator::OnDisable() {
    // Uses GetSystem instead of Of, so switching off does not add a system to a world that has
    // none.
    if (World* world = GetWorld())
        if (auto* system = world->GetSystem<AnimationSystem>()) system->Remove(*this);
    // Only relative tracks are undone; what absolute tracks wrote stays on the objects.
    if (state >= 0) RestoreRelative();
    ++generation; // events and callbacks of the frozen state stop here
}

// ---- the frame ----------------------------------------------------------

void Animator::AdvanceState(double dt) {
    // The caller holds the controller, so an event that swaps it frees nothing under us.
    const unsigned gen = generation;
    const AnimationClip& clip = active->states[state].clip;
    // Compares generation and not the state index, because a handler that plays the same state
    // again has also ended this pass through it.
    auto stillHere = [&] { return gen == generation && IsActiveAndEnabled(); };
    // The first callback receives a span of clip time and sends the events inside it. It returns
    // false once a handler has left the state, swapped the controller or disabled the animator, so
    // later events of the abandoned state are not sent.
    clock.Advance(
        dt,
        [&](double from, double to, bool includeFrom) {
            bool go = true;
            ForEachEventIn(clip.events, from, to, includeFrom, [&](const AnimationEvent& e) {
                if (SendTo(GetObject(), e.operation, e.arg) == 0)
                    WarnOnce("event " + e.operation, "no component of the object declares the event " + e.operation);
                go = stillHere();
                return go;
            });
            return go;
        },
        stillHere);
}

// All conditions have to hold, and the exit time as well if there is one; a transition with
// neither passes at once. With the slack, an exit time of 1 is already met at 0.9999995 passes.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        double v = values[c.parameter];
        bool ok = false;
        switch (c.test) {
        case ConditionTest::IsSet: ok = v != 0; break;
        case ConditionTest::Equals: ok = v == c.value; break;
        case ConditionTest::NotEquals: ok = v != c.value; break;
        case ConditionTest::Greater: ok = v > c.value; break;
        case ConditionTest::Less: ok = v < c.value; break;
        }
        if (!ok) return false;
    }
    // Exit time: 1e-6 passes of slack for sums of frame times.
    return !t.hasExitTime || clock.NormalizedTime() + 1e-6 >= t.exitTime;
}

// Looks for one transition to take. Those from any state are tried first, in pass 0, then those
// from the current state; within a pass the first in list order that holds wins.
bool Animator::TryTransitions() {
    const AnimatorTransition* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass)
        for (const AnimatorTransition& t : active->transitions) {
            bool any = t.from == AnimatorTransition::kAnyState;
            if (pass == 0 ? !any : t.from != state) continue;
            // Without this, an any-state transition whose bool stays true would restart its own
            // target at each tick and the clip would not get past its start. One that uses a
            // trigger may restart the state, because taking it clears the trigger.
            if (any && t.to == state && !t.UsesTrigger(active->parameters)) continue;
            if (ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    if (!chosen) return false;
    // Only the transition taken uses up its triggers; others stay set. They are cleared before
    // EnterState, whose hooks might set the same trigger again or replace the controller and with
    // it values.
    for (const AnimatorCondition& c : chosen->conditions)
        if (active->parameters[c.parameter].type == ParameterType::Trigger) values[c.parameter] = 0;
    EnterState(chosen->to);
    return true;
}

void Animator::AnimationTick(float dt) {
    // Also picks up controller fields changed since the last frame. An animator without a state
    // stops here.
    if (!EnsureController() || state < 0) return;
    // Keeps the clip and the transitions alive to the end of the tick, even if a handler replaces
    // active.
    ControllerRef keep = active;
    World* world = GetWorld();
    const bool startFrame = world && world->Time().frameCount == stateFrame;
    // For dt 0.02, speed 2 and a state speed of 1.5 the step is 0.06. A negative animator speed
    // counts as 0 and holds the clip still. In its first frame a state gets a step of 0, which
    // still lets events at its start fire.
    const double step = startFrame ? 0.0 : double(dt) * std::max(0.0f, speed) * keep->states[state].speed;
    unsigned gen = generation;
    AdvanceState(step);
    if (gen != generation || !IsActiveAndEnabled()) return; // an event moved it elsewhere
    // At most one transition is taken per tick, so going from A over B to C takes two frames even
    // when both conditions already hold.
    if (TryTransitions()) {
        // EnterState raised the counter itself; with the old copy the check below would stop every
        // tick that took a transition.
        gen = generation;
        AdvanceState(0); // the new state's events at its start
        if (gen != generation || !IsActiveAndEnabled()) return;
    }
    // Poses the state reached after events and transitions, not the one the tick began with.
    ApplyPose();
}

// ---- targets and poses ----------------------------------------------------

Animator::Binding* Animator::BindingFor(const std::string& path) {
    for (auto& b : bindings)
        if (b.path == path) return &b;
    return nullptr;
}

// Binds the tracks of all states in one go, with one binding per distinct path: if two states both
// move "Lid", they share an entry and therefore the same rest values.
void Animator::Rebind() {
    bindings.clear();
    trackBindings.clear();
    if (!active || !OwnerOrNull()) return;
    for (const AnimatorState& s : active->states) {
        // One list per state and one index per track, also for targets that are missing, so
        // trackBindings[s][i] lines up with track i of state s.
        trackBindings.emplace_back();
        for (const ClipTrack& t : s.clip.tracks) {
            Binding* b = BindingFor(t.path);
            if (!b) {
                Binding nb;
                nb.path = t.path;
                Object* o = t.path.empty() ? &GetObject() : GetObject().Find(t.path);
                if (!o) WarnOnce("path " + t.path, "no object \"" + t.path + "\" below it; its tracks are skipped");
                // A path that was not found still gets a binding, with an empty object, so it is
                // searched once and its tracks are passed over. An object that appears there later
                // is found at the next Rebind.
                nb.object = o;
                if (o) {
                    nb.sprite = o->GetComponent<SpriteRenderer>();
                    nb.graphic = o->GetComponent<UiGraphic>();
                    nb.image = o->GetComponent<UiImage>();
                }
                bindings.push_back(std::move(nb));
                b = &bindings.back();
            }
            // Stored as an index because a later push_back may move the bindings and leave
            // pointers dangling.
            trackBindings.back().push_back(int(b - bindings.data()));
            if (!b->object) continue;
            const char* prop = ClipPropertyName(t.property);
            bool needsTint = t.property == ClipProperty::Alpha || t.property == ClipProperty::Color;
            // Only warns. The track stays in place, and ApplyPose finds no component to write to.
            if ((needsTint && !b->sprite && !b->graphic) || (t.property == ClipProperty::Sprite && !b->sprite && !b->image) ||
                (t.property == ClipProperty::Fill && !b->image))
                WarnOnce(std::string("target ") + t.path + prop,
                         std::string("\"") + (t.path.empty() ? GetObject().Name() : t.path) + "\" has nothing to take " + prop + "; skipped");
        }
    }
    CaptureRest();
}

// Has to run while no relative offset is applied, or the offset becomes part of the base: an
// object resting at x 3 with an offset of 1 would be recorded at 4, and the same key would then
// put it at 5.
void Animator::CaptureRest() {
    for (auto& b : bindings) {
        Object* o = b.object.Get();
        if (!o) continue;
        b.restPosition = o->LocalPosition();
        b.restRotation = o->LocalRotation();
        b.restScale = o->LocalScale();
        if (auto* sr = b.sprite.Get()) b.restColor = sr->color;
        else if (auto* g = b.graphic.Get()) b.restColor = g->color;
    }
}

namespace {

// A SpriteRenderer goes before a graphic, as in CaptureRest, so the colour put back belongs to the
// component it was read from. Null when the object has neither.
Color* TintOf(SpriteRenderer* sr, UiGraphic* g) {
    if (sr) return &sr->color;
    if (g) return &g->color;
    return nullptr;
}

} // namespace

// Resets just the properties that the current state's relative tracks drive: a position.x track
// gets its x back and leaves y as it is. Call it before state, active or the bindings change.
void Animator::RestoreRelative() {
    if (!active || state < 0) return;
    for (const ClipTrack& t : active->states[state].clip.tracks) {
        if (!t.relative) continue;
        Binding* b = BindingFor(t.path);
        Object* o = b ? b->object.Get() : nullptr;
        if (!o) continue;
        Vec3 p = o->LocalPosition();
        Vec3 s = o->LocalScale();
        switch (t.property) {
        case ClipProperty::PositionX: p.x = b->restPosition.x; o->SetLocalPosition(p); break;
        case ClipProperty::PositionY: p.y = b->restPosition.y; o->SetLocalPosition(p); break;
        case ClipProperty::Position: o->SetLocalPosition({b->restPosition.x, b->restPosition.y, p.z}); break;
        case ClipProperty::Rotation: o->SetLocalRotation(b->restRotation); break;
        case ClipProperty::ScaleX: s.x = b->restScale.x; o->SetLocalScale(s); break;
        case ClipProperty::ScaleY: s.y = b->restScale.y; o->SetLocalScale(s); break;
        case ClipProperty::Scale: o->SetLocalScale({b->restScale.x, b->restScale.y, s.z}); break;
        case ClipProperty::Alpha:
            if (Color* c = TintOf(b->sprite.Get(), b->graphic.Get())) c->a = b->restColor.a;
            break;
        case ClipProperty::Color:
            if (Color* c = TintOf(b->sprite.Get(), b->graphic.Get())) *c = b->restColor;
            break;
        // Sprite, fill and active have no relative form; ApplyPose ignores the flag for them, so
        // there is nothing to take back.
        default: break;
        }
    }
}

// Samples the current state's tracks at the clock's local time and writes them in list order, so
// of two tracks on one property the later wins. Relative values start from the rest pose and not
// from the present value, so applying the same moment twice gives the same result.
void Animator::ApplyPose() {
    if (!active || state < 0 || state >= int(trackBindings.size())) return;
    const unsigned gen = generation;
    const float t = float(clock.LocalTime());
    const std::vector<ClipTrack>& tracks = active->states[state].clip.tracks;
    const std::vector<int>& bound = trackBindings[state];
    for (size_t i = 0; i < tracks.size() && i < bound.size(); ++i) {
        const ClipTrack& track = tracks[i];
        Binding* b = &bindings[bound[i]];
        Object* o = b->object.Get();
        if (!o || o->DestroyQueued()) continue;
        const bool rel = track.relative;
        // Read again for each track, so a position.y track keeps the x that a position.x track
        // before it has just written.
        Vec3 p = o->LocalPosition();
        Vec3 s = o->LocalScale();
        // The key type picks the branch, then the property picks the target. Relative position and
        // rotation add, scale and alpha multiply: rest x 3 with key -0.5 gives 2.5, rest scale 2
        // with key 1.1 gives 2.2.
        if (auto* k = std::get_if<KeyTrack<float>>(&track.keys)) {
            float v = k->Sample(t);
            switch (track.property) {
            case ClipProperty::PositionX: p.x = rel ? b->restPosition.x + v : v; o->SetLocalPosition(p); break;
            case ClipProperty::PositionY: p.y = rel ? b->restPosition.y + v : v; o->SetLocalPosition(p); break;
            case ClipProperty::Rotation: o->SetLocalRotation(rel ? b->restRotation + v : v); break;
            case ClipProperty::ScaleX: s.x = rel ? b->restScale.x * v : v; o->SetLocalScale(s); break;
            case ClipProperty::ScaleY: s.y = rel ? b->restScale.y * v : v; o->SetLocalScale(s); break;
            case ClipProperty::Alpha:
                if (Color* c = TintOf(b->sprite.Get(), b->graphic.Get())) c->a = rel ? b->restColor.a * v : v;
                break;
            case ClipProperty::Fill:
                if (UiImage* img = b->image.Get()) img->fillAmount = v;
                break;
            default: break;
            }
        } else if (auto* k2 = std::get_if<KeyTrack<Vec2>>(&track.keys)) {
            Vec2 v = k2->Sample(t);
            if (track.property == ClipProperty::Position)
                o->SetLocalPosition(rel ? Vec3{b->restPosition.x + v.x, b->restPosition.y + v.y, p.z} : Vec3{v.x, v.y, p.z});
            else
                o->SetLocalScale(rel ? Vec3{b->restScale.x * v.x, b->restScale.y * v.y, s.z} : Vec3{v.x, v.y, s.z});
        } else if (auto* kc = std::get_if<KeyTrack<Color>>(&track.keys)) {
            Color v = kc->Sample(t);
            if (Color* c = TintOf(b->sprite.Get(), b->graphic.Get())) *c = rel ? b->restColor * v : v;
        } else if (auto* ks = std::get_if<KeyTrack<Sprite>>(&track.keys)) {
            // Takes one whole key, as sprites cannot be blended.
            const Sprite& chosen = ks->KeyAt(t).value;
            if (SpriteRenderer* sr = b->sprite.Get()) {
                // A sprite that is already shown is not assigned again while its key holds.
                if (!(sr->sprite == chosen)) sr->sprite = chosen;
            } else if (UiImage* img = b->image.Get()) {
                if (!(img->sprite == chosen)) img->sprite = chosen;
            }
        } else if (auto* kb = std::get_if<KeyTrack<bool>>(&track.keys)) {
            bool v = kb->Sample(t);
            // Calls SetActive on a real change only, not at each tick.
            if (o->ActiveSelf() != v) {
                o->SetActive(v); // its hooks run now and may change this animator (then stop: tracks may be gone)
                // A hook that entered another state has already had it posed; going on would write
                // the old state's values over it.
                if (gen != generation || !IsActiveAndEnabled()) return;
            }
        }
    }
}

} // namespace engine

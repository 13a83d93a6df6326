/*
 * Builds tweens for an object's transform and hands them to the tween system of the object's
 * world. The factories wrap a getter and a setter, or a path or spiral, in a TweenBase subclass;
 * Launch then checks the target, adds the tween to the system and returns a weak handle. The
 * by-target controls find that system through the target and pass the call on, giving 0 or false
 * when there is none. Getters and setters capture raw object pointers, so they depend on the tween
 * checking its target before it applies a value.
 */
#include "platform/tween/tween.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"

namespace engine {

namespace {

using FloatGet = std::function<float()>;
using FloatSet = std::function<void(const float&)>;

// The object given as target must be the one that get and set capture, because the liveness check
// on the target is what guards calls to them.
TweenHandle FloatTween(const char* kind, Object* obj, FloatGet get, FloatSet set, float to, float duration) {
    return Tween::Launch(std::make_shared<ValueTween<float>>(TweenTarget::Of(obj), std::move(get), std::move(set), to, duration), kind);
}

TweenHandle VecTween(const char* kind, Object* obj, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                     Vec3 to, float duration) {
    return Tween::Launch(std::make_shared<ValueTween<Vec3>>(TweenTarget::Of(obj), std::move(get), std::move(set), to, duration), kind);
}

// One axis (0 x, 1 y, 2 z) of a vector property.
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The setter reads the whole position again on each call and replaces one component, so MoveX and
// MoveY can run together on one object. Writing x = 5 at (1, 2, 3) gives (5, 2, 3), and y and z
// keep whatever was last set elsewhere.
TweenHandle WorldAxis(const char* kind, Object* o, int axis, float to, float d) {
    return FloatTween(kind, o, [o, axis] { Vec3 p = o->Position(); return Axis(p, axis); },
                      [o, axis](const float& v) { Vec3 p = o->Position(); Axis(p, axis) = v; o->SetPosition(p); }, to, d);
}

TweenHandle LocalAxis(const char* kind, Object* o, int axis, float to, float d) {
    return FloatTween(kind, o, [o, axis] { Vec3 p = o->LocalPosition(); return Axis(p, axis); },
                      [o, axis](const float& v) { Vec3 p = o->LocalPosition(); Axis(p, axis) = v; o->SetLocalPosition(p); }, to, d);
}

TweenHandle ScaleAxis(const char* kind, Object* o, int axis, float to, float d) {
    return FloatTween(kind, o, [o, axis] { Vec3 s = o->LocalScale(); return Axis(s, axis); },
                      [o, axis](const float& v) { Vec3 s = o->LocalScale(); Axis(s, axis) = v; o->SetLocalScale(s); }, to, d);
}

// Null when the target is null or in no world; the lookup itself may also find no system, so
// callers test the result.
TweenSystem* SystemOf(const Object* target) {
    if (!target || !target->GetWorld()) return nullptr;
    return target->GetWorld()->GetSystem<TweenSystem>();
}

// A component has no world lookup of its own here, so it goes through its owner; without an owner
// the overload above returns null.
TweenSystem* SystemOf(const Component* target) { return target ? SystemOf(target->OwnerOrNull()) : nullptr; }

} // namespace

TweenHandle Tween::Launch(std::shared_ptr<TweenBase> tween, const char* kind) {
    // A kind set by the constructor wins, as with SpiralTween; the warning below still uses the
    // argument.
    if (tween->kind.empty()) tween->kind = kind;
    World* world = tween->target.GetWorld();
    // Both tests are needed: an object queued for destruction can still have a world, yet Alive is
    // already false for it.
    if (!world || !tween->target.Alive()) {
        LogWarning(std::string("a ") + kind + " tween was not started: its target is missing, destroyed or not in a world");
        // An empty handle locks to nothing, so setters chained onto it do nothing and callers need
        // not test it first.
        return {};
    }
    // The handle is weak, so the system has to hold the tween once this function's shared pointer
    // is gone.
    TweenSystem::Of(*world).Add(tween);
    return TweenHandle(tween);
}

TweenHandle Tween::Move(Object* o, Vec3 to, float d) {
    return VecTween("Move", o, [o] { return o->Position(); }, [o](const Vec3& v) { o->SetPosition(v); }, to, d);
}
TweenHandle Tween::MoveX(Object* o, float to, float d) { return WorldAxis("MoveX", o, 0, to, d); }
TweenHandle Tween::MoveY(Object* o, float to, float d) { return WorldAxis("MoveY", o, 1, to, d); }
TweenHandle Tween::MoveZ(Object* o, float to, float d) { return WorldAxis("MoveZ", o, 2, to, d); }

TweenHandle Tween::LocalMove(Object* o, Vec3 to, float d) {
    return VecTween("LocalMove", o, [o] { return o->LocalPosition(); }, [o](const Vec3& v) { o->SetLocalPosition(v); }, to, d);
}
TweenHandle Tween::LocalMoveX(Object* o, float to, float d) { return LocalAxis("LocalMoveX", o, 0, to, d); }
TweenHandle Tween::LocalMoveY(Object* o, float to, float d) { return LocalAxis("LocalMoveY", o, 1, to, d); }
TweenHandle Tween::LocalMoveZ(Object* o, float to, float d) { return LocalAxis("LocalMoveZ", o, 2, to, d); }

// The angle is animated as a plain number, without choosing the shorter way round: from 350 to 10
// it turns back through 340 degrees.
TweenHandle Tween::Rotate(Object* o, float deg, float d) {
    return FloatTween("Rotate", o, [o] { return o->Rotation(); }, [o](const float& v) { o->SetRotation(v); }, deg, d);
}
TweenHandle Tween::LocalRotate(Object* o, float deg, float d) {
    return FloatTween("LocalRotate", o, [o] { return o->LocalRotation(); }, [o](const float& v) { o->SetLocalRotation(v); }, deg, d);
}

TweenHandle Tween::Scale(Object* o, Vec3 to, float d) {
    return VecTween("Scale", o, [o] { return o->LocalScale(); }, [o](const Vec3& v) { o->SetLocalScale(v); }, to, d);
}
TweenHandle Tween::Scale(Object* o, float uniform, float d) { return Scale(o, Vec3{uniform, uniform, uniform}, d); }
TweenHandle Tween::ScaleX(Object* o, float to, float d) { return ScaleAxis("ScaleX", o, 0, to, d); }
TweenHandle Tween::ScaleY(Object* o, float to, float d) { return ScaleAxis("ScaleY", o, 1, to, d); }
TweenHandle Tween::ScaleZ(Object* o, float to, float d) { return ScaleAxis("ScaleZ", o, 2, to, d); }

// Punches call Launch directly because the helpers above can only build a ValueTween.
TweenHandle Tween::PunchPosition(Object* o, Vec3 amount, float d, float vibrato, float elasticity) {
    return Launch(std::make_shared<PunchTween<Vec3>>(
                      TweenTarget::Of(o), [o] { return o->LocalPosition(); },
                      [o](const Vec3& v) { o->SetLocalPosition(v); }, amount, d, vibrato, elasticity),
                  "PunchPosition");
}

TweenHandle Tween::PunchScale(Object* o, Vec3 amount, float d, float vibrato, float elasticity) {
    return Launch(std::make_shared<PunchTween<Vec3>>(
                      TweenTarget::Of(o), [o] { return o->LocalScale(); },
                      [o](const Vec3& v) { o->SetLocalScale(v); }, amount, d, vibrato, elasticity),
                  "PunchScale");
}

TweenHandle Tween::PunchRotation(Object* o, float degrees, float d, float vibrato, float elasticity) {
    return Launch(std::make_shared<PunchTween<float>>(
                      TweenTarget::Of(o), [o] { return o->LocalRotation(); },
                      [o](const float& v) { o->SetLocalRotation(v); }, degrees, d, vibrato, elasticity),
                  "PunchRotation");
}

TweenHandle Tween::Path(Object* o, std::vector<BezierSegment> segments, float d, int resolution) {
    return Launch(std::make_shared<PathTween>(o, std::move(segments), d, resolution), "Path");
}

TweenHandle Tween::Spiral(Object* o, float d, SpiralOptions options) {
    return Launch(std::make_shared<SpiralTween>(o, d, options), "Spiral");
}

int Tween::Kill(const Object* t, bool complete) { auto* s = SystemOf(t); return s ? s->Kill(t, complete) : 0; }
int Tween::Kill(const Component* t, bool complete) { auto* s = SystemOf(t); return s ? s->Kill(t, complete) : 0; }
// Goes through Kill, so the count returned is the one Kill reports.
int Tween::Complete(const Object* t) { return Kill(t, true); }
int Tween::Complete(const Component* t) { return Kill(t, true); }
int Tween::Rewind(const Object* t) { auto* s = SystemOf(t); return s ? s->Rewind(t) : 0; }
int Tween::Rewind(const Component* t) { auto* s = SystemOf(t); return s ? s->Rewind(t) : 0; }
bool Tween::IsTweening(const Object* t) { auto* s = SystemOf(t); return s && s->IsTweening(t); }
bool Tween::IsTweening(const Component* t) { auto* s = SystemOf(t); return s && s->IsTweening(t); }

void RegisterTweenTypes() {}

} // namespace engine

#pragma once
// Builds and controls a sequence: tweens and callbacks on one timeline (see
// sequence_tween.h for how it plays). Build it in the frame you make it,
// before it first plays:
//
//   Sequence::Create()
//       .Append(Tween::Scale(obj, 1.2f, 0.2f))
//       .Join(Tween::Rotate(obj, 15, 0.2f))
//       .AppendInterval(0.5f)
//       .AppendCallback([] { ... })
//       .SetLoops(-1);
//
// A tween added to a sequence is driven by it from then on; control it
// through the sequence.
#include <functional>
#include <memory>

#include "platform/tween/sequence_tween.h"
#include "platform/tween/tween_handle.h"

namespace engine {

class World;

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    // A new empty sequence in the current world, or in world.
    static Sequence Create();
    static Sequence Create(World& world);

    // After everything placed so far.
    Sequence& Append(const TweenHandle& tween);
    Sequence& Append(const Sequence& inner);
    // At the same time as the tween placed last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Join(const Sequence& inner);
    // At a time from the start of the sequence.
    Sequence& Insert(float at, const TweenHandle& tween);
    Sequence& Insert(float at, const Sequence& inner);
    // A pause at the end.
    Sequence& AppendInterval(float seconds);
    // A callback at the end, or at a time.
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
    // Ties the sequence to an object or component: it dies with it, and the
    // by-target controls reach it.
    Sequence& SetTarget(Object* obj);
    Sequence& SetTarget(Component* c);

    // As a plain handle (to nest it with Append in another sequence).
    TweenHandle AsHandle() const { return TweenHandle(tween.lock()); }

private:
    explicit Sequence(const std::shared_ptr<SequenceTween>& s) : TweenControls(s) {}
    std::shared_ptr<SequenceTween> Timeline(const char* what) const;
    Sequence& Place(const char* what, const std::shared_ptr<TweenBase>& t, int where, float at);
};

} // namespace engine

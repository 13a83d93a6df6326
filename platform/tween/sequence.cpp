/*
 * Implements the building calls of the Sequence handle. Append, Join and Insert go through Place,
 * which picks a time and hands the tween to the SequenceTween; intervals and callbacks reach it
 * directly. All of them first ask Timeline whether the sequence can still be changed, and they
 * return the handle even when nothing was added, so a chain of calls carries on.
 */
#include "platform/tween/sequence.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"

namespace engine {

namespace {
enum { kAppend, kJoin, kInsert };
} // namespace

Sequence Sequence::Create() { return Create(World::Current()); }

Sequence Sequence::Create(World& world) {
    auto s = std::make_shared<SequenceTween>();
    TweenSystem::Of(world).Add(s);
    return Sequence(s);
}

// Gives null for a sequence that is gone or killed, without a message, and for one that has
// started, with a warning. The cast relies on the handle being constructed from a SequenceTween.
std::shared_ptr<SequenceTween> Sequence::Timeline(const char* what) const {
    auto t = tween.lock();
    if (!t || t->IsKilled()) return nullptr;
    auto s = std::static_pointer_cast<SequenceTween>(t);
    if (s->Locked()) {
        LogWarning(std::string(what) + " ignored: the sequence is already playing");
        return nullptr;
    }
    return s;
}

// The time at counts for kInsert alone. After appending tweens of 0.2 and 0.3 seconds, a Join goes
// to 0.2 and an Append to 0.5.
Sequence& Sequence::Place(const char* what, const std::shared_ptr<TweenBase>& t, int where, float at) {
    auto s = Timeline(what);
    if (!s) return *this;
    if (!t) {
        LogWarning(std::string(what) + " ignored: the tween is gone (no target, or already finished)");
        return *this;
    }
    double when = where == kAppend ? s->End() : where == kJoin ? s->LastStart() : double(at);
    s->Insert(when, t);
    return *this;
}

Sequence& Sequence::Append(const TweenHandle& t) { return Place("Append", t.Lock(), kAppend, 0); }
Sequence& Sequence::Append(const Sequence& inner) { return Place("Append", inner.Lock(), kAppend, 0); }
Sequence& Sequence::Join(const TweenHandle& t) { return Place("Join", t.Lock(), kJoin, 0); }
Sequence& Sequence::Join(const Sequence& inner) { return Place("Join", inner.Lock(), kJoin, 0); }
Sequence& Sequence::Insert(float at, const TweenHandle& t) { return Place("Insert", t.Lock(), kInsert, at); }
Sequence& Sequence::Insert(float at, const Sequence& inner) { return Place("Insert", inner.Lock(), kInsert, at); }

// Moves the end but not the last start, so a Join after an interval still lines up with the tween
// placed before it. Zero, negative and NaN lengths do nothing.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = Timeline("AppendInterval"); s && seconds > 0) s->ExtendTo(s->End() + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto s = Timeline("AppendCallback")) s->InsertCallback(s->End(), std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto s = Timeline("InsertCallback")) s->InsertCallback(at, std::move(fn));
    return *this;
}

Sequence& Sequence::SetTarget(Object* obj) {
    return Set([&](TweenBase& t) { t.target = TweenTarget::Of(obj); });
}

Sequence& Sequence::SetTarget(Component* c) {
    return Set([&](TweenBase& t) { t.target = TweenTarget::Of(c); });
}

} // namespace engine

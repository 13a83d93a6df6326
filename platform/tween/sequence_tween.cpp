/*
 * Plays a sorted list of tweens and callbacks with one playhead. Insert and InsertCallback fill
 * the list until the sequence starts. From then on Apply turns loop and progress into a playhead
 * time, Traverse cuts the way there at the moments where something happens, and TraverseSpan
 * applies the items of one such stretch. lastLoop and lastHead remember where the playhead is
 * between calls, and are updated before callbacks run because those may control this very
 * sequence.
 */
#include "platform/tween/sequence_tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {

// A nested tween may live on through another shared_ptr, and its parent was set to this object, so
// it is detached first.
SequenceTween::~SequenceTween() {
    for (auto& i : items)
        if (i.tween) i.tween->Detach();
}

bool SequenceTween::Insert(double at, const std::shared_ptr<TweenBase>& tween) {
    if (!tween) return false;
    if (started) {
        LogWarning("a " + tween->kind + " tween was not added to a sequence that is already playing");
        return false;
    }
    if (tween->IsNested() || tween->IsStarted() || tween->IsKilled()) {
        LogWarning("a " + tween->kind + " tween that is already playing, finished or in a sequence cannot join another");
        return false;
    }
    if (tween.get() == this) return false;
    // The timeline needs a finite length, so endless loops are cut to one before the duration is
    // worked out below.
    if (tween->Infinite()) {
        LogWarning("a " + tween->kind + " tween with endless loops plays once inside a sequence");
        tween->loops = 1;
    }
    // Negative and NaN times become 0; a NaN would also break the sort order that the searches
    // rely on.
    if (!(at >= 0)) at = 0;
    tween->parent = this;
    Item item;
    item.at = at;
    item.tween = tween;
    // upper_bound goes past entries with an equal time, which keeps ties in the order they were
    // added.
    auto pos = std::upper_bound(items.begin(), items.end(), at, [](double t, const Item& i) { return t < i.at; });
    items.insert(pos, std::move(item));
    lastStart = at;
    // A tween of 0.3 seconds placed at 0.5 makes the timeline at least 0.8 long; one that ends
    // earlier leaves the length alone.
    duration = std::max(duration, at + tween->TotalDuration());
    return true;
}

void SequenceTween::InsertCallback(double at, std::function<void()> fn) {
    if (started) {
        LogWarning("a callback was not added to a sequence that is already playing");
        return;
    }
    if (!(at >= 0)) at = 0;
    Item item;
    item.at = at;
    item.callback = std::move(fn);
    auto pos = std::upper_bound(items.begin(), items.end(), at, [](double t, const Item& i) { return t < i.at; });
    items.insert(pos, std::move(item));
    duration = std::max(duration, at);
}

bool SequenceTween::Targets(const Object* o) const {
    if (target.Matches(o)) return true;
    for (auto& i : items)
        if (i.tween && i.tween->Targets(o)) return true;
    return false;
}

bool SequenceTween::Targets(const Component* c) const {
    if (target.Matches(c)) return true;
    for (auto& i : items)
        if (i.tween && i.tween->Targets(c)) return true;
    return false;
}

// A target that was never set does not count as dead, so a sequence of callbacks alone stays
// alive.
bool SequenceTween::TargetsAlive() const {
    if (target.IsSet() && !target.Alive()) return false;
    for (auto& i : items)
        if (i.tween && !i.tween->TargetsAlive()) return false;
    return true;
}

// Goes from last to first: where two tweens change the same property, the start value of the
// earlier one is written last and stands.
void SequenceTween::JumpToStart() {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->tween && it->tween->IsStarted()) it->tween->Goto(0, false);
}

void SequenceTween::ApplyRewind() {
    JumpToStart();
    lastHead = 0;
}

// Going from 0 to 1 with a tween over 0 to 0.3 and a callback at 0.5 gives the stretches 0 to 0.3,
// 0.3 to 0.5 and 0.5 to 1. The callback thus sees the tweens as they are at 0.5, not at 1.
void SequenceTween::Traverse(double a, double b, bool includeStart) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    std::vector<double> stops;
    auto consider = [&](double t) {
        if (t > lo && t < hi) stops.push_back(t);
    };
    for (const Item& item : items) {
        // The list is sorted and nothing happens in an item before its own time, so the rest can
        // be skipped.
        if (item.at >= hi) break;
        if (item.callback) {
            consider(item.at);
        } else if (item.tween) {
            consider(item.at + item.tween->delay);
            consider(item.at + item.tween->TotalDuration());
        }
    }
    if (stops.empty()) {
        lastHead = b;
        TraverseSpan(a, b, includeStart);
        return;
    }
    std::sort(stops.begin(), stops.end());
    if (b < a) std::reverse(stops.begin(), stops.end());
    double from = a;
    for (double t : stops) {
        // Items that share a moment put the same stop in the list more than once.
        if (t == from) continue;
        lastHead = t;
        // Later stretches leave their start out, since it was the end of the stretch before;
        // otherwise a callback there would run twice.
        TraverseSpan(from, t, includeStart && from == a);
        if (Stopped()) return;
        from = t;
    }
    lastHead = b;
    TraverseSpan(from, b, false);
}

// Forward, callbacks in (a, b] run; backward, those in [b, a). includeStart adds a itself. Tweens
// are moved to b minus their place, clamped to their length: one at 0.2 lasting 0.3 gets 0.2 at b
// = 0.4 and 0.3 at b = 0.7.
void SequenceTween::TraverseSpan(double a, double b, bool includeStart) {
    if (b >= a) {
        for (size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (item.at > b) break;
            if (item.tween) {
                TweenBase& t = *item.tween;
                const double full = t.TotalDuration();
                if (item.at + full < a) continue; // over before this stretch
                t.Goto(std::clamp(b - item.at, 0.0, full), firing);
                if (t.IsKilled()) { killed = true; return; }
            } else if (item.callback && (item.at > a || (includeStart && item.at == a))) {
                if (firing) Call(item.callback, "sequence");
            }
            if (Stopped()) return;
        }
    } else {
        // Walks the items in reverse, so that overlapping tweens are undone in the opposite order
        // to the one they were applied in.
        for (size_t i = items.size(); i-- > 0;) {
            Item& item = items[i];
            if (item.at > a) continue;
            if (item.tween) {
                TweenBase& t = *item.tween;
                // A tween that has not started has no start value to go back to.
                if (!t.IsStarted()) continue;
                const double full = t.TotalDuration();
                if (item.at + full < b) continue; // still over at b
                t.Goto(std::clamp(b - item.at, 0.0, full), firing);
                if (t.IsKilled()) { killed = true; return; }
            } else if (item.callback && item.at >= b && (item.at < a || includeStart)) {
                if (firing) Call(item.callback, "sequence");
            }
            if (Stopped()) return;
        }
    }
}

void SequenceTween::Apply(int loop, float u) {
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    // On a timeline of 2 seconds, u = 0.25 is 0.5 going forward and 1.5 on an odd Yoyo loop.
    const double head = backwards ? duration * (1 - u) : duration * u;
    // The playhead state is updated before anything runs, so a callback that
    // completes or rewinds this sequence carries on from here, not from the
    // previous frame (and runs nothing twice).
    if (loop != lastLoop) {
        const int previous = lastLoop;
        lastLoop = loop;
        // lastLoop is -1 until the first Apply after Startup. Starting with includeStart lets
        // callbacks placed at 0 run.
        if (previous < 0) {
            lastHead = 0;
            Traverse(0, head, true);
        } else if (loopType == LoopType::Yoyo) {
            // the playhead turns at the edge it has just reached
            Traverse(lastHead, head, false);
        } else {
            // The tweens go back before the new loop is played from 0, so one whose place has not
            // come yet shows its start value rather than the end of the last loop.
            JumpToStart();
            lastHead = 0;
            if (Stopped()) return;
            Traverse(0, head, true);
        }
    } else {
        Traverse(lastHead, head, false);
    }
    lastHead = head;
}

} // namespace engine

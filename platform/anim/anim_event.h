#pragma once
// An animation event: at a time of a clip, a named operation with an
// optional argument is sent to the animated object (engine::SendTo), as a
// wired event would be.
#include <string>
#include <vector>

#include "platform/core/op_arg.h"

namespace engine {

struct AnimationEvent {
    float time = 0;
    std::string operation;
    OpArg arg;
};

// Calls fn for each event (sorted by time) in (from, to], or [from, to] with
// includeFrom, in time order; stops when fn returns false.
template <class Fn>
void ForEachEventIn(const std::vector<AnimationEvent>& events, double from, double to, bool includeFrom, Fn&& fn) {
    for (const AnimationEvent& e : events) {
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        if (!fn(e)) return;
    }
}

} // namespace engine

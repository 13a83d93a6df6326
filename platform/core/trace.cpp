/*
 * Keeps the trace sinks in one shared map under ids that count up from 1 and are not reused, so
 * they are called in the order they were added.
 */
#include "platform/core/trace.h"

#include <map>

namespace engine {
namespace {
struct Sinks {
    int next = 1;
    std::map<int, TraceSink> sinks;
};
Sinks& State() {
    static Sinks s;
    return s;
}
} // namespace

void Trace(std::string_view kind, std::string_view text) {
    auto copy = State().sinks; // a sink may remove itself
    for (auto& [id, sink] : copy) sink(kind, text);
}

int AddTraceSink(TraceSink sink) {
    int id = State().next++;
    State().sinks[id] = std::move(sink);
    return id;
}

void RemoveTraceSink(int id) { State().sinks.erase(id); }

} // namespace engine

/*
 * Records animation events for the tests: each "Ping" or "Step" an object receives is appended to
 * calls with its argument and the world time, and Count tallies them by name.
 */
#include "tests/platform/anim/anim_fixture.h"

#include "platform/core/type_builder.h"

namespace animtest {

ENGINE_DEFINE_COMPONENT(EventRecorder)
void EventRecorder::Describe(engine::TypeBuilder<EventRecorder>& t) {
    t.Operation("Ping", [](EventRecorder& r, engine::OpArg a) {
         r.calls.push_back({"Ping", a, r.GetWorld()->Time().time});
     })
        .Operation("Step", [](EventRecorder& r) { r.calls.push_back({"Step", {}, r.GetWorld()->Time().time}); });
}

int EventRecorder::Count(const std::string& op) const {
    int n = 0;
    for (auto& c : calls) n += c.operation == op;
    return n;
}

} // namespace animtest

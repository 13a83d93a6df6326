/*
 * Gives Recorder's and Receiver's members the names the engine knows them by, and registers both
 * types once RegisterTestTypes is called. updates and physicsSteps stay undescribed: tests read
 * them directly.
 */
#include "tests/platform/core/test_components.h"

#include "platform/core/type_builder.h"

namespace enginetest {

ENGINE_DEFINE_COMPONENT(Recorder)
void Recorder::Describe(engine::TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label).Field("value", &Recorder::value).Field("other", &Recorder::other);
}

ENGINE_DEFINE_COMPONENT(Receiver)
void Receiver::Describe(engine::TypeBuilder<Receiver>& t) {
    t.Operation("Take", [](Receiver& r, int n) { r.got.push_back(n); });
}

void RegisterTestTypes() {
    engine::RegisterType<Recorder>();
    engine::RegisterType<Receiver>();
}

} // namespace enginetest

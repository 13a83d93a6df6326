#include "shell/one_time.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "shell/save_ultil.h"

ENGINE_DEFINE_COMPONENT(OneTime)

void OneTime::Describe(engine::TypeBuilder<OneTime>&) {}

void OneTime::OnStart() {
    // The rating prompt opens on exact counts; a recount would move it.
    if (SaveUltil::LaunchCounted()) {
        engine::Log("OneTime: this launch is counted already");
        return;
    }
    SaveUltil::SetCountOpen();
}

#pragma once
// RunStart: the first scene of a run ("boot"). It keeps the run's service
// objects (its `keep` list) across scene changes and opens `next`. Should
// the first scene ever open again, the services' own single-instance rules
// drop the new copies and the launch is not counted twice.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class RunStart : public engine::Component {
    ENGINE_COMPONENT(RunStart, engine::Component)

public:
    std::vector<engine::Handle<engine::Object>> keep;
    std::string next = "home";

    void OnStart() override;
};

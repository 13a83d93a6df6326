#pragma once
// ModeManager: the run's cycle of mini-games for the next button. Made once
// per run by the first scene and kept across scenes; a second copy removes
// its own object. When the scene gives no cycle, it is the games' own
// (their manifests' next order, see ActivityCatalogue).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class ModeManager : public engine::Component {
    ENGINE_COMPONENT(ModeManager, engine::Component)

public:
    static engine::Handle<ModeManager> Instance;

    std::vector<std::string> NextMode;

    void OnCreate() override;

    // The scene after modeName in NextMode, wrapping from the last to the
    // first; "select" when modeName is not in the list. Scenes the content
    // does not hold are passed over, as the list does not show them either.
    std::string GetNextMode(const std::string& modeName) const;
};

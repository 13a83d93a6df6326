/*
 * Recorder writes its lifecycle hooks to one journal shared by the whole process, while its update
 * hooks only raise counters on the instance. The journal outlives each world, so a test clears it
 * before checking exact contents.
 */
#pragma once
// Small component types that record what the engine does to them.
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace enginetest {

// Shared journal of hook calls: "name:hook".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder, engine::Component)
public:
    std::string label = "r";
    int value = 0;
    engine::Handle<engine::Object> other;
    int updates = 0;
    int physicsSteps = 0;
    // The label is read when the hook runs: outside a construction block, one set after
    // AddComponent comes too late, giving "r:create".
    void OnCreate() override { Journal().push_back(label + ":create"); }
    void OnEnable() override { Journal().push_back(label + ":enable"); }
    void OnStart() override { Journal().push_back(label + ":start"); }
    void OnUpdate() override { ++updates; }
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnDisable() override { Journal().push_back(label + ":disable"); }
    void OnDestroy() override { Journal().push_back(label + ":destroy"); }
};

class Receiver : public engine::Component {
    ENGINE_COMPONENT(Receiver, engine::Component)
public:
    std::vector<int> got;
};

void RegisterTestTypes();

} // namespace enginetest

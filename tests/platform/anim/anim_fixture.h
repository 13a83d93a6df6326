#pragma once
// A world with one scene, stepped in frames of 1/8 s (exact in binary, so
// times read cleanly), with animation documents served from memory, and a
// component that records the animation events it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/core/component.h"
#include "platform/core/memory_source.h"
#include "platform/core/op_arg.h"
#include "platform/core/world.h"

namespace animtest {

constexpr float kFrame = 0.125f;

// Declares the operations "Ping" (with an argument) and "Step"; records each call.
class EventRecorder : public engine::Component {
    ENGINE_COMPONENT(EventRecorder, engine::Component)
public:
    struct Call {
        std::string operation;
        engine::OpArg arg;
        double time; // world game time of the frame
    };
    std::vector<Call> calls;
    int Count(const std::string& op) const;
};

class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        world.CreateScene("test");
        engine::AnimationSystem::Of(world).Library().SetFileSource(&files);
    }

    engine::Object* Make(const char* name = "obj", engine::Object* parent = nullptr) {
        return world.CreateObject(name, parent);
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    double Now() const { return world.Time().time; }

    engine::MemorySource files;
    engine::World world;
};

} // namespace animtest

#pragma once
// A world built in code with one scene, stepped at 60 frames a second.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace tweentest {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { world.CreateScene("test"); }

    engine::Object* Make(const char* name = "obj", engine::Vec3 at = {}) {
        engine::Object* o = world.CreateObject(name);
        o->SetLocalPosition(at);
        return o;
    }
    // Runs n frames of dt seconds.
    void Frames(int n, float dt = 1 / 60.0f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Runs frames of dt until `seconds` of game time have passed (rounded to frames).
    void Seconds(float seconds, float dt = 1 / 60.0f) { Frames(int(seconds / dt + 0.5f), dt); }
    size_t Running() {
        auto* s = world.GetSystem<engine::TweenSystem>();
        return s ? s->ActiveCount() : 0;
    }

    engine::World world;
};

} // namespace tweentest

#pragma once
// The bathroom scene as the app loads it, with a finger that plays it the
// way a child does: helpers to take a tool and bring a part of it (its tip:
// the spout, the water, the foam) over a place.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/bathroom/bathroom_objects.h"
#include "games/chores/chores_steps.h"
#include "platform/core/object.h"
#include "tests/support/finger.h"
#include "tests/support/game_scene.h"

namespace bathtest {

inline engine::Vec2 At(const engine::Object* o) { return o->Position().XY(); }

class BathroomPlay : public ::testing::Test {
protected:
    testsupport::GameScene game{"bathroom"};
    testsupport::Finger finger{game.world};

    void SetUp() override { ASSERT_TRUE(game.Load("bathroom")) << game.Problems(); }

    engine::Object* Obj(const std::string& path) {
        engine::Object* o = game.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Active(const std::string& path) {
        engine::Object* o = game.Find(path);
        return o && o->ActiveInHierarchy() && !o->DestroyQueued();
    }
    bool Gone(const std::string& path) {
        engine::Object* o = game.Find(path);
        return !o || o->DestroyQueued();
    }
    // Steps until the object takes presses (its contact area is on).
    void WaitTouchable(const std::string& path, float maxSeconds = 3) {
        ASSERT_TRUE(testsupport::StepUntil(game.world, [&] {
            engine::Object* o = game.Find(path);
            return o && o->ActiveInHierarchy() && chores::AreasOn(*o);
        }, maxSeconds)) << path;
    }
    void Step(float seconds) { testsupport::StepFor(game.world, seconds); }

    // With the finger down on a tool: moves it so that `tip` (a part of the
    // tool) comes over `place`.
    void BringTipOver(engine::Object& tip, engine::Vec2 place, float seconds = 0.2f) {
        const engine::Vec2 by = place - At(&tip);
        finger.MoveTo(finger.At() + by, seconds);
    }

    // Opens a later view directly (the views before it hidden), as the
    // stage switches leave it.
    void OpenView(const std::string& view) {
        for (const char* v : {"Tub", "Basin", "Floor", "Toilet"})
            if (engine::Object* o = game.Find(v)) o->SetActive(view == v);
        testsupport::StepFrames(game.world, 1);
    }
};

} // namespace bathtest

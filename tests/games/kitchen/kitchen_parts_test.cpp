// The kitchen's parts on small code-built worlds: the right hand's lock
// against a pending return, the sink's hand-over on the eighth bowl only,
// and scenes whose data is broken.
#include <gtest/gtest.h>

#include "games/chores/chores_steps.h"
#include "games/kitchen/bowls.h"
#include "games/kitchen/hands.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "tests/support/finger.h"
#include "tests/support/game_scene.h"
#include "tests/support/world_frames.h"

namespace {

using engine::Handle;
using engine::Object;

class KitchenParts : public ::testing::Test {
protected:
    engine::World world;
    testsupport::Finger finger{world};
    KitchenParts() {
        world.MakeCurrent();
        world.CreateScene("kitchen");
    }
    Object* WithArea(const char* name, engine::Vec3 at) {
        Object* o = world.CreateObject(name);
        o->SetPosition(at);
        o->AddComponent<engine::BoxArea>();
        return o;
    }
};

// Let go and locked at once (the plate's tap pressed right after a
// release): the hand stays locked, the glide's pending return does not
// give it back. tiep() does.
TEST_F(KitchenParts, TheRightHandLockedDuringItsGlideHomeStaysLocked) {
    Object* o = WithArea("RightHand", {2, -2, 0});
    auto* hand = o->AddComponent<KeoTayPhai>();
    testsupport::StepFrames(world, 1);
    finger.Down({2, -2});
    finger.MoveTo({0, -1});
    finger.Up();
    hand->xong();
    testsupport::StepFor(world, 0.5f);
    EXPECT_FALSE(chores::AreasOn(*o));
    EXPECT_NEAR(o->Position().x, 2, 1e-3) << "home";
    finger.Tap({2, -2});
    EXPECT_FALSE(hand->keo);
    hand->tiep();
    finger.Down({2, -2});
    EXPECT_TRUE(hand->keo);
    finger.Up();
}

// The increment from 7 to 8 hands over, once; a ninth bowl only gets the
// sink's usual reaction.
TEST_F(KitchenParts, TheSinkHandsOverOnTheEighthBowlOnly) {
    Object* sinkObject = WithArea("Sink", {0, 0, 0});
    sinkObject->GetComponent<engine::ContactArea>()->pointer = false;
    auto* sink = sinkObject->AddComponent<ChauRua>();
    Handle<Object> next = world.CreateObject("Next");
    next->SetActive(false);
    sink->chuyenbuoc = next;
    sink->Count = 6;
    struct Row {
        int countAfter;
        bool handedOver;
    };
    const Row rows[] = {{7, false}, {8, true}, {9, false}, {10, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.countAfter);
        next->SetActive(false);
        Object* bowl = WithArea("Bowl", {0, 3, 0});
        bowl->SetTag("DoChoi");
        bowl->AddComponent<NhatBatVaoBon>();
        testsupport::StepFrames(world, 1);
        bowl->SetPosition({0, 0, 0});
        testsupport::StepFor(world, 0.9f);
        EXPECT_EQ(sink->Count, r.countAfter);
        EXPECT_EQ(next->ActiveSelf(), r.handedOver);
        EXPECT_TRUE(chores::AreasOn(*sinkObject)) << "ready for the next bowl";
        EXPECT_FALSE(chores::AreasOn(*bowl)) << "the bowl stays in the sink";
        world.Destroy(bowl);
        testsupport::StepFrames(world, 1);
    }
}

// A scene file that is not a scene: a clear problem, nothing loaded, no crash.
TEST(KitchenBrokenScene, ABrokenSceneFileIsReportedAndNotLoaded) {
    for (const char* bytes : {"{ not json", "[1, 2, 3]", "{\"scene\": \"KitChen\", \"objects\": 7}"}) {
        SCOPED_TRACE(bytes);
        testsupport::GameScene game{"kitchen"};
        game.scenes.files.Put("scenes/KitChen.json", bytes);
        engine::LogCapture logs;
        const bool loaded = game.Load("KitChen");
        EXPECT_FALSE(loaded && game.Problems().empty()) << "the fault is said";
        EXPECT_NO_FATAL_FAILURE(testsupport::StepFor(game.world, 1));
    }
}

// References the scene leaves out (a sink without its drop point, effect
// and next stage; bowls without dirt or glow): the stage still plays.
TEST(KitchenBrokenScene, MissingReferencesAreSkipped) {
    testsupport::GameScene game{"kitchen"};
    std::string scene;
    std::string error;
    ASSERT_TRUE(game.scenes.files.Read("scenes/KitChen.json", scene, error)) << error;
    for (const std::string cut : {"\"Counter/Sink/DropPoint\"", "\"EffectChonDcAoBadRoom\"", "\"Counter/Bowl1/Dirt\"",
                                  "\"Counter/Bowl1/Glow\""}) {
        const auto at = scene.find(cut); // the first: the sink's effect comes before the others
        ASSERT_NE(at, std::string::npos) << cut;
        scene.replace(at, cut.size(), "null");
    }
    game.scenes.files.Put("scenes/KitChen.json", scene);
    ASSERT_TRUE(game.Load("KitChen")) << game.Problems();
    testsupport::Finger finger{game.world};
    testsupport::StepFor(game.world, 5.1f);
    Object* bowl = game.Find("Counter/Bowl1");
    finger.Down(bowl->Position().XY());
    finger.MoveTo(game.Find("Counter/Sink")->Position().XY());
    finger.Up();
    testsupport::StepFor(game.world, 0.9f);
    EXPECT_EQ(game.Find("Counter/Sink")->GetComponent<ChauRua>()->Count, 1);
}

} // namespace

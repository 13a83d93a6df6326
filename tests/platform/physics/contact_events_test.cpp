// Contact events per physics step: enter, stay on every step including the
// first, exit when the overlap ends or an area goes away.
#include <stdexcept>

#include "tests/platform/physics/contact_probe.h"

namespace physicstest {
namespace {

using engine::Vec2;

class ContactEvents : public WorldTest {};

TEST_F(ContactEvents, EnterAndStayOnTheFirstStepThenStayUntilExit) {
    auto* a = Box("A", {0, 0});
    auto* b = Box("B", {0.5f, 0});
    StepOnce();
    EXPECT_EQ(P(a).log, (Log{"enter B", "stay B"}));
    EXPECT_EQ(P(b).log, (Log{"enter A", "stay A"}));

    StepOnce();
    StepOnce();
    EXPECT_EQ(P(a).Count("stay B"), 3);
    EXPECT_EQ(P(b).Count("stay A"), 3);

    b->SetLocalPosition({5, 0});
    StepOnce();
    EXPECT_EQ(P(a).log.back(), "exit B");
    EXPECT_EQ(P(b).log.back(), "exit A");
    size_t before = P(a).log.size();
    StepOnce();
    EXPECT_EQ(P(a).log.size(), before);
}

TEST_F(ContactEvents, StayComesOncePerPhysicsStepNotPerFrame) {
    auto* a = Box("A", {0, 0});
    Box("B", {0.2f, 0.2f});
    world.Step(0.06f); // three steps in one frame
    EXPECT_EQ(P(a).Count("stay B"), 3);
    EXPECT_EQ(P(a).Count("enter B"), 1);
    world.Step(0.01f); // no step in this frame
    EXPECT_EQ(P(a).Count("stay B"), 3);
    world.Step(0.01f); // the two halves make a step
    EXPECT_EQ(P(a).Count("stay B"), 4);
}

TEST_F(ContactEvents, MotionlessAreasKeepGettingStay) {
    auto* a = Box("A", {0, 0});
    Box("B", {0, 0});
    for (int i = 0; i < 10; ++i) StepOnce();
    EXPECT_EQ(P(a).Count("stay B"), 10);
}

TEST_F(ContactEvents, ExitsOfAStepComeBeforeItsEnters) {
    auto* mover = Box("Mover", {0, 0});
    Box("Left", {0, 0});
    Box("Right", {3, 0});
    StepOnce();
    P(mover).log.clear();
    mover->SetLocalPosition({3, 0});
    StepOnce();
    EXPECT_EQ(P(mover).log, (Log{"exit Left", "enter Right", "stay Right"}));
}

TEST_F(ContactEvents, EdgeToEdgeIsNotAContact) {
    auto* a = Box("A", {0, 0});
    Box("B", {1, 0}); // shares the edge x = 0.5
    StepOnce();
    EXPECT_TRUE(P(a).log.empty());
}

TEST_F(ContactEvents, AreasOnOneObjectNeverTouchButParentAndChildDo) {
    auto* a = Box("A", {0, 0});
    a->AddComponent<engine::CircleArea>()->radius = 1;
    StepOnce();
    EXPECT_TRUE(P(a).log.empty());

    auto* child = Box("Child", {0, 0}, {1, 1}, a);
    StepOnce();
    // Two areas of A touch the child: one event per pair.
    EXPECT_EQ(P(a).Count("enter Child"), 2);
    EXPECT_EQ(P(child).Count("enter A"), 2);
}

TEST_F(ContactEvents, ACopyOfAnObjectIsANewAreaThatMeetsItsOriginal) {
    auto* original = Box("Original", {0, 0}, {2, 1});
    engine::Object* copy = world.Instantiate(*original, engine::Vec3{0.5f, 0, 0});
    copy->SetName("Copy");
    ASSERT_NE(copy->GetComponent<engine::BoxArea>(), nullptr);
    EXPECT_EQ(copy->GetComponent<engine::BoxArea>()->size, (Vec2{2, 1}));
    EXPECT_NE(A(copy).Serial(), A(original).Serial());
    StepOnce();
    EXPECT_EQ(P(original).log, (Log{"enter Copy", "stay Copy"}));
}

TEST_F(ContactEvents, OffsetSizeAndTransformChangesAreSeenAtTheNextStep) {
    auto* a = Box("A", {0, 0});
    auto* b = Box("B", {3, 0});
    StepOnce();
    ASSERT_TRUE(P(a).log.empty());

    A(b).offset = {-2.5f, 0}; // centre now at x = 0.5
    StepOnce();
    EXPECT_EQ(P(a).log, (Log{"enter B", "stay B"}));

    A(b).offset = {0, 0};
    static_cast<engine::BoxArea&>(A(b)).size = {5, 1}; // reaches x = 0.5: edge only
    StepOnce();
    EXPECT_EQ(P(a).log.back(), "exit B");
    static_cast<engine::BoxArea&>(A(b)).size = {5.2f, 1};
    StepOnce();
    EXPECT_EQ(P(a).log.back(), "stay B");

    b->SetLocalScale(0); // a collapsed area touches nothing
    StepOnce();
    EXPECT_EQ(P(a).log.back(), "exit B");
}

TEST_F(ContactEvents, EnablingAnAreaOverAnotherEntersAndFlickeringBetweenStepsIsNotSeen) {
    auto* a = Box("A", {0, 0});
    auto* b = Box("B", {0, 0});
    A(b).SetEnabled(false);
    StepOnce();
    EXPECT_TRUE(P(a).log.empty());

    A(b).SetEnabled(true);
    StepOnce();
    EXPECT_EQ(P(a).log, (Log{"enter B", "stay B"}));

    // Off and on again before the next step: the contact simply goes on.
    A(b).SetEnabled(false);
    A(b).SetEnabled(true);
    StepOnce();
    EXPECT_EQ(P(a).log, (Log{"enter B", "stay B", "stay B"}));
}

// How a contact ends, and who hears the exit: the other side always; the
// ending side's own enabled components unless they are being destroyed.
struct EndCase {
    const char* name;
    std::function<void(engine::World&, engine::Object* ending)> end;
    bool endingSideHearsExit;
};

class ContactEnds : public WorldTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEnds, SendsOneExitToTheRightSides) {
    auto* stay = Box("Stay", {0, 0});
    auto* ending = Box("Ending", {0.3f, 0});
    StepOnce();
    ASSERT_EQ(P(stay).log, (Log{"enter Ending", "stay Ending"}));

    Probe* endingProbe = &P(ending);
    Log endingLog;
    endingProbe->react = [&endingLog](const std::string& e, engine::ContactArea& o) {
        endingLog.push_back(e + " " + o.GetObject().Name());
    };
    GetParam().end(world, ending);
    StepOnce();
    StepOnce();
    EXPECT_EQ(P(stay).log, (Log{"enter Ending", "stay Ending", "exit Ending"}));
    EXPECT_EQ(endingLog, GetParam().endingSideHearsExit ? Log{"exit Stay"} : Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEnds,
    ::testing::Values(
        EndCase{"DisableArea", [](engine::World&, engine::Object* o) { o->GetComponent<engine::ContactArea>()->SetEnabled(false); }, true},
        EndCase{"HideObject", [](engine::World&, engine::Object* o) { o->SetActive(false); }, true},
        EndCase{"HideParent",
                [](engine::World& w, engine::Object* o) {
                    auto* parent = w.CreateObject("Parent");
                    o->SetParent(parent);
                    parent->SetActive(false);
                },
                true},
        // Queued for destruction: out of contacts from the next step, while
        // its components still live and hear the exit.
        EndCase{"DestroyObjectBeforeTheStep", [](engine::World& w, engine::Object* o) { w.Destroy(o); }, true},
        // Destroyed in a frame without a step: the exit comes at the end of
        // the frame, before memory goes; the dying side hears nothing.
        EndCase{"DestroyObjectInAFrameWithoutStep",
                [](engine::World& w, engine::Object* o) {
                    w.Destroy(o);
                    w.Step(0.001f);
                },
                false},
        EndCase{"DestroyAreaOnlyInAFrameWithoutStep",
                [](engine::World& w, engine::Object* o) {
                    w.Destroy(o->GetComponent<engine::ContactArea>());
                    w.Step(0.001f);
                },
                true}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(ContactEvents, ObjectDestroyedFromAHandlerEndsItsContactsAtTheEndOfTheFrame) {
    auto* tool = Box("Tool", {0, 0});
    auto* spot = Box("Spot", {0.2f, 0});
    int stays = 0;
    P(spot).react = [&](const std::string& e, engine::ContactArea& other) {
        if (e == "stay" && ++stays == 2) world.Destroy(&other.GetObject());
    };
    StepOnce();
    StepOnce(); // the second stay destroys the tool; frame end sends exit with the tool still readable
    EXPECT_EQ(P(spot).log, (Log{"enter Tool", "stay Tool", "stay Tool", "exit Tool"}));
    EXPECT_EQ(world.FindIncludingInactive("Tool"), nullptr);
    StepOnce();
    EXPECT_EQ(P(spot).log.size(), 4u);
    EXPECT_EQ(Physics().ContactCount(), 0u);
    (void)tool;
}

TEST_F(ContactEvents, TwoStepsInAFrameAfterADestroyDoNotCountTwice) {
    auto* cleaner = Box("Cleaner", {0, 0});
    auto* stain = Box("Stain", {0, 0});
    int completions = 0;
    P(stain).react = [&](const std::string& e, engine::ContactArea& other) {
        if (e == "stay") {
            ++completions;
            world.Destroy(&other.GetObject());
        }
    };
    world.Step(0.04f); // two steps; the cleaner is queued after the first
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(P(stain).log, (Log{"enter Cleaner", "stay Cleaner", "exit Cleaner"}));
    (void)cleaner;
}

TEST_F(ContactEvents, AnAreaSwitchedOffByAHandlerIsNotTakenTwiceInOneStep) {
    // A garment dropped over two pegs at once: the first peg takes it and
    // switches its area off; the second never sees it.
    auto* peg1 = Box("Peg1", {-0.6f, 0});
    auto* peg2 = Box("Peg2", {0.6f, 0});
    auto* garment = Box("Garment", {0, 0});
    for (auto* peg : {peg1, peg2})
        P(peg).react = [](const std::string& e, engine::ContactArea& other) {
            if (e == "enter") other.SetEnabled(false);
        };
    StepOnce();
    EXPECT_EQ(P(peg1).log, (Log{"enter Garment"}));
    EXPECT_TRUE(P(peg2).log.empty());
    EXPECT_EQ(P(garment).log, (Log{"enter Peg1"}));
    StepOnce();
    EXPECT_EQ(P(peg1).log, (Log{"enter Garment", "exit Garment"}));
    EXPECT_EQ(P(garment).log, (Log{"enter Peg1", "exit Peg1"}));
    EXPECT_TRUE(P(peg2).log.empty());
}

TEST_F(ContactEvents, OnlyEnabledComponentsOfActiveObjectsHearEnterAndStay) {
    auto* a = Box("A", {0, 0});
    Box("B", {0, 0});
    auto* off = a->AddComponent<Probe>();
    off->SetEnabled(false);
    StepOnce();
    EXPECT_TRUE(off->log.empty());
    EXPECT_EQ(P(a).log, (Log{"enter B", "stay B"}));
}

TEST_F(ContactEvents, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    auto* a = Box("A", {0, 0});
    auto* b = Box("B", {0, 0});
    P(a).react = [](const std::string&, engine::ContactArea&) { throw std::runtime_error("boom"); };
    engine::LogCapture capture;
    StepOnce();
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(P(b).log, (Log{"enter A", "stay A"}));
}

TEST_F(ContactEvents, UnloadingASceneEndsContactsWithKeptObjects) {
    auto* kept = Box("Kept", {0, 0});
    world.KeepAcrossScenes(kept);
    Box("Local", {0, 0});
    StepOnce();
    world.UnloadScene(world.FindScene("Test"));
    world.Step(0.001f);
    EXPECT_EQ(P(kept).log, (Log{"enter Local", "stay Local", "exit Local"}));
    EXPECT_EQ(Physics().ContactCount(), 0u);
}

TEST_F(ContactEvents, CirclesAndRotatedBoxesMeetByTheirTrueShapes) {
    auto* ring = Circle("Ring", {0, 0}, 1);
    // Inside the circle's bounding square but outside the circle.
    Box("Corner", {1.2f, 1.2f}, {0.6f, 0.6f});
    auto* plank = Box("Plank", {1.5f, 0}, {0.2f, 2});
    StepOnce();
    EXPECT_TRUE(P(ring).log.empty());

    plank->SetLocalRotation(90); // now lies along x, from 0.5 to 2.5
    StepOnce();
    EXPECT_EQ(P(ring).log, (Log{"enter Plank", "stay Plank"}));
}

} // namespace
} // namespace physicstest

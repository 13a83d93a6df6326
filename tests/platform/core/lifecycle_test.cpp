// Hook order and activation (engine rules 2 and 3).
#include <gtest/gtest.h>

#include "tests/platform/core/test_components.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Checks when component hooks run as objects are created, copied, shown, hidden and stepped.
// Recorder components write "label:hook" lines to a shared Journal and count their updates and
// physics steps; the tests compare those lines with the expected order. The Journal outlives a
// single test, so SetUp empties it, and some tests clear it again after building their objects to
// look only at what follows.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    World world;
    Scene& scene = world.CreateScene("test");
    Recorder* Make(const std::string& label, Object* parent = nullptr) {
        Object* o = world.CreateObject(label, parent);
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
};

TEST_F(Lifecycle, CreateAndEnableAtOnceStartOnNextFrame) {
    // Construction is held open so that both labels are set before the hooks write them; it also
    // makes both creates come before either enable.
    world.BeginConstruction();
    Make("a");
    Make("b");
    world.EndConstruction();
    // labels are set after AddComponent, so hooks ran at EndConstruction with them
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:create", "b:create", "a:enable", "b:enable"}));
    world.Step(1 / 60.f);
    EXPECT_EQ(Journal().size(), 6u);
    EXPECT_EQ(Journal()[4], "a:start");
    EXPECT_EQ(Journal()[5], "b:start");
}

TEST_F(Lifecycle, EveryCreateRunsBeforeAnyStartAcrossATemplateCopy) {
    Object* root = world.CreateObject("tpl");
    // Switched off before any component is added, so the original runs no hooks and the lines
    // after the clear come from the copy.
    root->SetActive(false);
    root->AddComponent<Recorder>()->label = "root";
    Object* child = world.CreateObject("child", root);
    child->AddComponent<Recorder>()->label = "child";
    Journal().clear();
    Object* copy = world.Instantiate(*root);
    copy->SetActive(true);
    ASSERT_GE(Journal().size(), 4u);
    EXPECT_EQ(Journal()[0], "root:create");
    EXPECT_EQ(Journal()[1], "child:create");
    world.Step(0.016f);
    // Looks for the latest create and the earliest start; with no start at all, firstStart stays
    // at the journal's size.
    size_t lastCreate = 0, firstStart = Journal().size();
    for (size_t i = 0; i < Journal().size(); ++i) {
        if (Journal()[i].ends_with(":create")) lastCreate = i;
        if (Journal()[i].ends_with(":start")) firstStart = std::min(firstStart, i);
    }
    EXPECT_LT(lastCreate, firstStart);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "child:start"), 1);
}

TEST_F(Lifecycle, InactiveObjectGetsNoHooksUntilActivated) {
    Object* o = world.CreateObject("o");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    world.Step(0.016f);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(r->updates, 0);
    o->SetActive(true);
    world.Step(0.016f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:create", "r:enable", "r:start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, StartRunsOnceAcrossHideAndShow) {
    Recorder* r = Make("a");
    world.Step(0.016f);
    r->GetObject().SetActive(false);
    r->GetObject().SetActive(true);
    world.Step(0.016f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a:start"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a:disable"), 1);
    // Matched by ending, because Make sets the label only after AddComponent and the first enable
    // was written before it.
    EXPECT_EQ(std::count_if(Journal().begin(), Journal().end(), [](auto& s) { return s.ends_with(":enable"); }), 2);
}

TEST_F(Lifecycle, HidingAParentDisablesChildrenFirst) {
    Recorder* p = Make("p");
    Make("c", &p->GetObject());
    Journal().clear();
    p->GetObject().SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c:disable", "p:disable"}));
    EXPECT_FALSE(world.Find("p"));
    EXPECT_TRUE(world.FindIncludingInactive("p/c"));
}

TEST_F(Lifecycle, DisabledComponentIsNotUpdatedButObjectStaysActive) {
    Recorder* r = Make("a");
    world.Step(0.016f);
    r->SetEnabled(false);
    world.Step(0.016f);
    EXPECT_EQ(r->updates, 1);
    EXPECT_TRUE(r->GetObject().ActiveInHierarchy());
}

TEST_F(Lifecycle, PhysicsStepsFollowTheFramesScaledTime) {
    Recorder* r = Make("a");
    world.Step(0.0f); // start
    struct Case { float dt; float scale; int frames; int steps; };
    // The expected counts follow from 50 steps per scaled second: 4 frames of 0.05 s are 0.2 s, so
    // 10 steps, and 120 frames of 1/60 s at half speed are 1 s, so 50. The tolerance of 1 below
    // allows for rounding and for a remainder carried over from the case before.
    for (Case c : {Case{1 / 60.f, 1, 60, 50}, Case{0.05f, 1, 4, 10}, Case{1 / 60.f, 0.5f, 120, 50}, Case{1 / 60.f, 0, 30, 0}}) {
        r->physicsSteps = 0;
        world.SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) world.Step(c.dt);
        EXPECT_NEAR(r->physicsSteps, c.steps, 1) << "dt " << c.dt << " scale " << c.scale;
    }
}

TEST_F(Lifecycle, FailingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    // Created before the Recorder, whose update count of 1 then shows that the exception did not
    // end the frame.
    world.CreateObject("t")->AddComponent<Thrower>();
    Recorder* r = Make("after");
    LogCapture log;
    world.Step(0.016f);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(r->updates, 1);
}

} // namespace

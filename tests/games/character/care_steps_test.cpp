// The order of the face-care mode: one tool at a time, marked for its
// target, put away when its step is done, and the fade after the last.
#include "games/character/care_steps.h"
#include "games/character/girl_actions.h"
#include "games/character/kinh_deo.h"
#include "games/character/rub_targets.h"
#include "tests/games/character/character_fixture.h"
#include "toolkit/next_touch.h"

namespace charactertest {
namespace {

// Holds a mode with three steps: a sponge dragged to the cheek, glasses put on the eyes and a hair
// button that is tapped. Each kind of step ends in its own way, so one run covers the put-away
// rules.
class CareOrder : public CharacterTest {
protected:
    CareSteps* care = nullptr;
    Object* mode = nullptr;
    Object* next = nullptr;
    VetBan* smudge = nullptr;
    KinhDeo* eyes = nullptr;
    GirlActions* girl = nullptr;
    ItemDrag* sponge = nullptr;
    ItemDrag* glasses = nullptr;
    HairItem* bow = nullptr;
    Object* hairPanel = nullptr;

    // Steps are played in the order of these calls, since each one is appended to care->steps.
    // mode and care must be set before the first call. The step is returned so that Build can add
    // putOn, tap or reveal to it.
    CareStep* Step(Object* tool, Object* target) {
        auto* s = Make("Step", {}, mode)->AddComponent<CareStep>();
        s->tool = tool;
        s->target = target;
        care->steps.push_back(s);
        return s;
    }

    void Build() {
        next = Make("Next", {}, nullptr, false);
        mode = Make("FaceCare");
        Object* girlObj = Make("Girl", {0, 2}, mode);
        girl = girlObj->AddComponent<GirlActions>();
        // The bow sits at index 1 and starts hidden, which is the style that bow->id = 1 asks for.
        girl->hairList = {Make("Plain", {}, girlObj), Make("Bow", {}, girlObj, false)};
        Object* cheek = Make("Cheek", {-2, 0}, mode);
        // The target's area starts off, so the tests can tell that the steps open it when its turn
        // comes.
        Area(cheek, {1.5f, 1.5f}, false, false);
        smudge = cheek->AddComponent<VetBan>();
        smudge->collider2d = cheek->GetComponent<engine::BoxArea>();
        smudge->maxCounter = 1; // eleven steps of rubbing
        Object* eyesObj = Make("Eyes", {2, 0}, mode);
        Area(eyesObj, {1.5f, 1.5f}, false, false);
        eyes = eyesObj->AddComponent<KinhDeo>();
        eyes->collider2d = eyesObj->GetComponent<engine::BoxArea>();
        // Both tools start with their ItemDrag off. When the sponge is enabled later, CareSteps
        // has done it.
        sponge = Draggable("Sponge", {-2, -3}, false, mode);
        glasses = Draggable("GlassesTool", {2, -3}, false, mode);
        hairPanel = Make("HairPanel", {6, 0}, mode, false);
        Object* button = Make("BowButton", {}, hairPanel);
        Area(button);
        bow = button->AddComponent<HairItem>();
        bow->id = 1;
        bow->goMessage = girlObj;
        bow->message = "UpdateItemHair";
        care = mode->AddComponent<CareSteps>();
        care->girl = girl;
        care->nextMode = next;
        care->loading = Picture(Make("Cover"), "⬜", 0, 100);
        Step(&sponge->GetObject(), cheek);
        Step(&glasses->GetObject(), eyesObj)->putOn = true;
        CareStep* hair = Step(button, girlObj);
        hair->tap = true;
        hair->reveal = hairPanel;
        care->OnCreate(); // built in code: its tools are known only now
    }
};

TEST_F(CareOrder, OneToolAtATimeMarkedForItsTargetAndPutAwayWhenItsStepIsDone) {
    Build();
    Frames(2);
    EXPECT_TRUE(sponge->GetObject().ActiveSelf());
    EXPECT_TRUE(sponge->Enabled());
    EXPECT_FALSE(glasses->GetObject().ActiveSelf()) << "a later tool waits out of sight";
    EXPECT_FALSE(hairPanel->ActiveSelf());
    EXPECT_FALSE(eyes->collider2d->Enabled()) << "a later target stays shut";
    auto ready = toolkit::NextTouch::Ready(world);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].item, &sponge->GetObject());
    EXPECT_EQ(ready[0].target, &smudge->GetObject());

    // The cheek stands at {-2, 0}, so the sponge is carried onto its step's target and stays
    // pressed there.
    Hold(*sponge, {-2, 0}, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return smudge->isCompleted; }, 2));
    Frames(2);
    EXPECT_TRUE(sponge->GetObject().ActiveSelf()) << "still in the hand: it is not snatched away";
    EXPECT_TRUE(toolkit::NextTouch::Ready(world).empty());
    Release();
    // The flight home takes half a second, so a limit of one second is enough to see the sponge
    // arrive and be hidden.
    ASSERT_TRUE(RunUntil([&] { return !sponge->GetObject().ActiveSelf(); }, 1));
    EXPECT_NEAR(sponge->GetObject().Position().y, -3, 1e-3) << "put away once it is back in the bar";

    ASSERT_TRUE(RunUntil([&] { return glasses->GetObject().ActiveSelf(); }, 2));
    EXPECT_TRUE(eyes->collider2d->Enabled());
    Hold(*glasses, {2, 0});
    EXPECT_FALSE(glasses->GetObject().ActiveSelf()) << "glasses stay on the girl: the tool goes at once";
    Release();

    ASSERT_TRUE(RunUntil([&] { return hairPanel->ActiveSelf(); }, 2));
    Frames(1);
    ready = toolkit::NextTouch::Ready(world);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_FALSE(ready[0].IsDrag());
    // The third step has nothing to carry: the tap lands on the button, whose message goes to the
    // girl, who is the step's target.
    Tap(*bow);
    ASSERT_TRUE(RunUntil([&] { return !mode->ActiveSelf(); }, 6));
    EXPECT_TRUE(next->ActiveSelf());
    // ActiveSelf reads the panel's own flag, so it can still be true under a mode that has been
    // switched off.
    EXPECT_TRUE(hairPanel->ActiveSelf()) << "the buttons stay with their mode";
}

TEST_F(CareOrder, AStepWithoutATargetIsReportedAndPassedOver) {
    Build();
    // The target is removed before the first frame, so the step is already broken when the mode
    // starts running.
    care->steps[0]->target = nullptr;
    Frames(2);
    EXPECT_TRUE(logs.Contains("step 1 needs a tool and a care target"));
    // Current counts from zero while the log counts from one: the broken step 1 is index 0, and
    // the glasses are index 1.
    EXPECT_EQ(care->Current(), 1);
    EXPECT_TRUE(glasses->GetObject().ActiveSelf());
}

} // namespace
} // namespace charactertest

// The light drag item ItemMove, the worn-away target ActionStep and the
// contact forwarder ItemDragBox, on the virtual clock with real contacts.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/type_builder.h"
#include "tests/toolkit/drag_fixture.h"
#include "toolkit/drag/action_step.h"
#include "toolkit/drag/item_drag_box.h"
#include "toolkit/drag/item_move.h"

namespace {

// Counts physics steps, so a test can rub for an exact number of them.
class PhysicsSteps : public engine::Component {
    ENGINE_COMPONENT(PhysicsSteps, engine::Component)
public:
    // Frames cannot stand in for physics steps: a frame is 1/60 s and a step 0.02 s, so six frames
    // hold five steps.
    int count = 0;
    void OnPhysicsStep() override { ++count; }
};

} // namespace

ENGINE_DEFINE_COMPONENT(PhysicsSteps)
void PhysicsSteps::Describe(engine::TypeBuilder<PhysicsSteps>&) {}

namespace dragtest {
namespace {

// ---- ItemMove ------------------------------------------------------------

struct MoveParts {
    ItemMove* item;
    engine::SpriteRenderer* sprite;
    engine::BoxArea* area;
    Object* glow;
    engine::Animator* animator;
};

MoveParts Shower(DragWorld& w) {
    Object* o = w.Make("Shower", {-3, -3});
    MoveParts p;
    p.area = w.Box(o);
    // The order is 5 and not 0, so that the raised value, 5 + 3 = 8, and the return to 5 both
    // depend on the item's own order.
    p.sprite = w.Picture(o, 5);
    p.animator = o->AddComponent<engine::Animator>();
    p.glow = w.Make("Glow", {0, 0}, o);
    p.glow->SetActive(false);
    p.item = o->AddComponent<ItemMove>();
    p.item->EffectPlus = p.glow;
    return p;
}

TEST(ItemMove, HeldItRisesAndGlowsReleasedItFliesHomeUntouchable) {
    DragWorld w;
    MoveParts p = Shower(w);
    w.Frames(1);
    w.finger.Down({-2.8f, -3});
    w.finger.MoveTo({2, 1});
    EXPECT_TRUE(Near(Where(*p.item), {1.8f, 1}));
    EXPECT_EQ(p.item->GetObject().Position().z, SpringBackItem::kDragDepth);
    EXPECT_EQ(p.sprite->SortingOrder(), 8);
    EXPECT_TRUE(p.glow->ActiveSelf());
    EXPECT_FALSE(p.animator->Enabled());

    w.finger.Up();
    EXPECT_FALSE(p.glow->ActiveSelf());
    EXPECT_TRUE(p.animator->Enabled());
    EXPECT_FALSE(p.area->Enabled()) << "a drop is taken by one target only";
    EXPECT_EQ(p.sprite->SortingOrder(), 8);
    // The flight home is over within 0.32 s. The area and the sorting order come back only at its
    // end, so until then the item cannot be pressed and stays drawn above.
    w.Run(0.32f);
    EXPECT_TRUE(Near(Where(*p.item), {-3, -3}));
    EXPECT_TRUE(p.area->Enabled());
    EXPECT_EQ(p.sprite->SortingOrder(), 5);
}

TEST(ItemMove, ReActiveSnapsHomeWholeFromAnyState) {
    enum class Before { Flying, HiddenWhileHeld };
    for (Before before : {Before::Flying, Before::HiddenWhileHeld}) {
        SCOPED_TRACE(before == Before::Flying ? "flying home" : "hidden while held");
        DragWorld w;
        MoveParts p = Shower(w);
        w.Frames(1);
        w.finger.Down({-3, -3});
        w.finger.MoveTo({3, 2});
        if (before == Before::Flying) {
            w.finger.Up();
            // Five frames are about 0.08 s, so the item is still in flight, with its area off and
            // its order raised.
            w.Frames(5);
        } else {
            p.item->GetObject().SetActive(false);
            w.Frames(1);
            // The finger lifts while the item is hidden, so no release reaches it while it is
            // shown. ReActive has to restore the order, the glow and isMove without one.
            w.finger.Up();
            p.item->GetObject().SetActive(true);
        }
        p.item->ReActive();
        w.Frames(1);
        EXPECT_TRUE(Near(Where(*p.item), {-3, -3}));
        EXPECT_TRUE(p.area->Enabled());
        EXPECT_EQ(p.sprite->SortingOrder(), 5);
        EXPECT_FALSE(p.glow->ActiveSelf());
        EXPECT_FALSE(p.item->isMove);
        // This outlasts the flight home, so anything the interrupted flight still had to do at its
        // end would have happened before the next press.
        w.Run(0.4f);
        EXPECT_TRUE(Near(Where(*p.item), {-3, -3})) << "stays home";
        w.finger.Down({-3, -3});
        w.finger.MoveTo({0, 0});
        EXPECT_TRUE(Near(Where(*p.item), {0, 0})) << "draggable again";
        w.finger.Up();
    }
}

// ---- ActionStep ------------------------------------------------------------

struct TargetParts {
    ActionStep* target;
    Object* hint;
    std::vector<engine::BoxArea*> rubbers;
    PhysicsSteps* steps;
    int done = 0;
};

// A stain with a hint child, and rubbers standing on it with their areas off.
TargetParts Stain(DragWorld& w, int rubbers, const std::string& tag = "ItemDrag") {
    TargetParts p;
    Object* o = w.Make("Stain", {1, 1});
    w.Box(o, {2, 2});
    p.hint = w.Make("Hint", {0, 1}, o);
    p.target = o->AddComponent<ActionStep>();
    for (int i = 0; i < rubbers; ++i) {
        // The rubbers stand inside the stain, which spans 0 to 2 on both axes: the first covers x
        // from 0.9 to 1.5. Contact therefore begins and ends by switching their areas, with no
        // movement needed.
        Object* r = w.Make("Sponge" + std::to_string(i), {1.2f + 0.1f * float(i), 1});
        r->SetTag(tag);
        p.rubbers.push_back(w.Box(r, {0.6f, 0.6f}, false));
    }
    p.steps = w.Make("Clock", {9, 9})->AddComponent<PhysicsSteps>();
    return p;
}

// Every rubber on the stain for exactly n physics steps.
void Rub(DragWorld& w, TargetParts& p, int n) {
    for (auto* r : p.rubbers) r->SetEnabled(true);
    // The target is relative because the counter runs from the start of the world. A frame is
    // shorter than a physics step, so one frame does not add two steps and the loop stops at
    // exactly n.
    const int until = p.steps->count + n;
    while (p.steps->count < until) w.Frames(1);
    // Switching the areas off ends the contact, so frames run between two calls add no rubbing.
    for (auto* r : p.rubbers) r->SetEnabled(false);
}

TEST(ActionStep, ShrinksEveryPointThreeSecondsOfContactAndIsDoneAtTheTwentiethStep) {
    struct Case {
        std::vector<int> rubs; // physics steps of 0.02 s each, with pauses between
        float scale;           // 1 - 0.05 per 16 steps (0.3 s exceeded in single precision)
        bool done;
    };
    // Each whole group of 16 steps takes off 0.05. For 295 steps that is 18 groups, 1 - 0.9 = 0.1;
    // for 319 it is 19, leaving 0.05; step 320 completes the twentieth.
    const Case cases[] = {
        {{15}, 1.0f, false},
        {{16}, 0.95f, false},
        {{295}, 0.1f, false},      // 5.9 s: shrunk, not done
        {{150, 145}, 0.1f, false}, // contact that stops keeps its progress
        {{319}, 0.05f, false},
        {{320}, 0, true},
        {{100, 100, 120}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rubs));
        DragWorld w;
        TargetParts p = Stain(w, 1);
        w.Frames(1);
        // The pauses must not cost the part of a group already rubbed. In the last case 100 + 100
        // + 120 makes 320 steps and 20 groups; dropping the remainders would give 6 + 6 + 7 = 19,
        // and the target would not be done.
        for (int n : c.rubs) {
            Rub(w, p, n);
            w.Frames(10);
        }
        EXPECT_NEAR(p.target->m_ChangleScale, c.scale, 1e-5);
        EXPECT_EQ(p.target->IsDone(), c.done);
        if (!c.done) {
            // m_ChangleScale changes at once, while the visible scale follows it by a tween and
            // needs this time to catch up. A finished target is left out, since its done sequence
            // is running.
            w.Run(0.4f);
            EXPECT_NEAR(p.target->GetObject().LocalScale().x, c.scale, 1e-4) << "the shrink tween arrived";
        }
    }
}

TEST(ActionStep, TwoItemsRubbingAtOnceWearItAsOneAndItIsDoneOnce) {
    DragWorld w;
    TargetParts p = Stain(w, 2);
    int fired = 0;
    p.target->m_OnNextStep.Add([&] { ++fired; });
    w.Frames(1);
    // 160 steps make 10 groups and a scale of 0.5. If each rubber counted for itself, they would
    // make 320 and the stain would already be done.
    Rub(w, p, 160);
    EXPECT_NEAR(p.target->m_ChangleScale, 0.5f, 1e-5);
    // This reaches 360 steps, 40 beyond the end, so contact is offered after the target is done
    // and must not start the done sequence again.
    Rub(w, p, 200);
    EXPECT_TRUE(p.target->IsDone());
    w.Run(1.2f);
    EXPECT_EQ(fired, 1);
}

TEST(ActionStep, TheDoneSequenceHidesTheHintThenLeavesAnEffectAndFiresOnce) {
    DragWorld w;
    TargetParts p = Stain(w, 1);
    auto fxRoot = std::make_unique<Object>("Sparkle");
    auto fx = std::make_shared<engine::Template>("Sparkle", std::move(fxRoot));
    p.target->m_FXFinishPB = fx;
    std::vector<double> fired;
    p.target->m_OnNextStep.Add([&] { fired.push_back(w.Now()); });
    w.Frames(1);
    Rub(w, p, 1);
    EXPECT_FALSE(p.hint->ActiveSelf()) << "the first touch hides the hint";
    // With the single step above this is the 320th, so doneAt is read right after the target is
    // used up.
    Rub(w, p, 319);
    const double doneAt = w.Now();
    auto* area = p.target->GetObject().GetComponent<engine::BoxArea>();
    // The area goes off at once, a second before the object is hidden, so nothing can rub the
    // target during its last second.
    EXPECT_FALSE(area->Enabled());
    w.Run(0.9f);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(p.target->GetObject().ActiveSelf());
    w.Run(0.2f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0] - doneAt, 1.0, 2.0 / 60);
    EXPECT_FALSE(p.target->GetObject().ActiveSelf());
    Object* copy = w.world.Find("Sparkle");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Near(copy->Position().XY(), {1, 1}));
}

TEST(ActionStep, OnlyItemsTaggedForItRubItAndAChildlessTargetIsFine) {
    DragWorld w;
    TargetParts untagged = Stain(w, 1, "Untagged");
    Object* bare = w.Make("Bare", {-4, -2});
    w.Box(bare, {1, 1});
    auto* childless = bare->AddComponent<ActionStep>();
    Object* sponge = w.Make("Sponge", {-4, -2});
    sponge->SetTag(ActionStep::kItemTag);
    // This sponge has the right tag and its area is on from the start, so it rubs Bare during the
    // same frames. Its progress shows that contacts were being reported while the untagged one had
    // no effect.
    w.Box(sponge, {0.5f, 0.5f});
    w.Frames(1);
    // 40 steps would take off two groups and leave 0.9 if the tag were not looked at.
    Rub(w, untagged, 40);
    EXPECT_EQ(untagged.target->m_ChangleScale, 1.0f);
    EXPECT_TRUE(untagged.hint->ActiveSelf());
    EXPECT_LT(childless->m_ChangleScale, 1.0f);
}

// ---- ItemDragBox -----------------------------------------------------------

TEST(ItemDragBox, HandsEveryBeginningContactToItsUser) {
    DragWorld w;
    Object* part = w.Make("Wheel", {0, 0});
    w.Box(part);
    auto* box = part->AddComponent<ItemDragBox>();
    Object* other = w.Make("Wrench", {5, 0});
    w.Box(other);
    w.Frames(2); // unset callback: nothing to tell
    // The first contact begins while onChildContact is still empty, so the box has to check it
    // before calling.
    other->SetLocalPosition({0.3f, 0, 0});
    w.Frames(2);
    std::vector<std::string> heard;
    box->onChildContact = [&](engine::ContactArea& a) { heard.push_back(a.GetObject().Name()); };
    // The callback was set during a contact, so the parts are moved apart first to let a new one
    // begin. Neither the contact already running nor its end may be heard.
    other->SetLocalPosition({5, 0, 0});
    w.Frames(2);
    other->SetLocalPosition({0.3f, 0, 0});
    // The parts overlap for several physics steps, yet one name is expected: a contact is reported
    // when it begins, not for as long as it lasts.
    w.Frames(5);
    EXPECT_EQ(heard, std::vector<std::string>{"Wrench"});
}

} // namespace
} // namespace dragtest

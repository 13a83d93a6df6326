// The car's tools on worlds built in code: each tool gets the contacts its
// drag item would bring (a target's area meeting the tool's), and the tests
// count what it treats and how often it finishes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "games/car/fuel_and_drive.h"
#include "games/car/repair_tools.h"
#include "games/car/sequential_tool.h"
#include "games/car/wash_tools.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/pointer_event.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/world_frames.h"

namespace {

using engine::Object;
using testsupport::StepFor;

// The tests share one setup: a world, a log capture and a finish counter. GoogleTest builds a
// fresh fixture for each TEST_F, so nothing carries over between tests, but a test that loops over
// cases must reset the counter and destroy its objects itself.
class CarTools : public ::testing::Test {
protected:
    engine::World world;
    engine::LogCapture logs;
    // Every event passed to Count adds to this one number, so a test that watches a second event
    // apart from the first needs a counter of its own.
    int finishes = 0;

    CarTools() { world.MakeCurrent(); }

    // A target on the car: its tag, a contact area, a sprite at full alpha.
    Object* Target(const std::string& name, const std::string& tag, bool areaOn = true) {
        Object* o = world.CreateObject(name);
        o->SetTag(tag);
        o->AddComponent<engine::SpriteRenderer>();
        // The area is added even when it starts disabled, because Area and AreaOn look it up and
        // dereference it without a check.
        o->AddComponent<engine::BoxArea>()->SetEnabled(areaOn);
        return o;
    }
    // A child under a target (its look, the foam, the hint, an animation).
    Object* Child(Object* parent, const std::string& name, float scale = 1, bool active = true) {
        Object* c = world.CreateObject(name, parent);
        c->SetLocalScale(scale);
        c->SetActive(active);
        return c;
    }
    // A tool far from the targets: only the contacts a test gives it count.
    template <class T> T* Tool(const std::string& name = "Tool") {
        Object* o = world.CreateObject(name);
        o->SetLocalPosition({100, 100, 0});
        o->AddComponent<engine::BoxArea>();
        return o->AddComponent<T>();
    }
    // The handler holds a pointer to the fixture, not a copy of the number, so a later reset to 0
    // is seen by handlers that are already attached.
    void Count(engine::Event<>& e) { e.Add([this] { ++finishes; }); }
    // The lookup asks for the base type and so finds the BoxArea. The object must have an area,
    // enabled or not.
    static engine::ContactArea& Area(Object* o) { return *o->GetComponent<engine::ContactArea>(); }
    // One contact of the tool with the target, and the short tween after it.
    void Touch(engine::Component& tool, Object* target, float settle = 0.15f) {
        // The handler is called directly, past the physics, so a contact arrives even when either
        // area is disabled. That lets the tests check that a tool itself refuses a finished target
        // or a contact after its own finish.
        tool.OnContactEnter(Area(target));
        StepFor(world, settle);
    }
    static float Alpha(Object* o) { return o->GetComponent<engine::SpriteRenderer>()->color.a; }
    static bool AreaOn(Object* o) { return Area(o).Enabled(); }
};

// ---- the water tap --------------------------------------------------------------

// A drop filled to exactly 1 used to count again on the next contact, so the
// tap ran out of its count with drops still unfilled.
TEST_F(CarTools, TheTapCountsEachDropOnceWhateverItStartsAt) {
    // The counts fit a growth of 0.3 a contact up to 1: 0.1 goes to 0.4, 0.7 and 1 in three, 0.7
    // needs one, and 0.5 passes 0.8 and would reach 1.1 on the second. The cases cover both
    // landing on 1 and stepping over it.
    struct Case {
        float start;
        int contactsToFill;
    };
    for (const Case c : {Case{0.1f, 3}, Case{0.4f, 2}, Case{0.7f, 1}, Case{0.5f, 2}}) {
        SCOPED_TRACE(c.start);
        finishes = 0;
        auto* tap = Tool<VoiNuoc>();
        // The count runs down, one for each filled drop: 2, then 1 after drop A, and the tap may
        // finish only at 0.
        tap->m_MaxCount = 2;
        Count(tap->m_OnFinish);
        Object* a = Target("DropA", "GiotNuoc");
        Object* b = Target("DropB", "GiotNuoc");
        Child(a, "Look", c.start);
        Child(b, "Look", c.start);
        // The three contacts beyond the filling one land on a full drop and must leave the count
        // alone.
        for (int i = 0; i < c.contactsToFill + 3; ++i) Touch(*tap, a);
        EXPECT_EQ(tap->m_MaxCount, 1) << "drop A counted once however often it is touched";
        // The wait comes before the check so that a finish delayed by a short moment would still
        // be caught.
        StepFor(world, 0.5f);
        EXPECT_EQ(finishes, 0) << "drop B is still to fill";
        for (int i = 0; i < c.contactsToFill; ++i) Touch(*tap, b);
        StepFor(world, 0.3f);
        EXPECT_EQ(finishes, 1);
        EXPECT_FALSE(AreaOn(&tap->GetObject()));
        // The tap's area is off by now, but these direct calls still reach it, so its own finished
        // state has to stop them.
        Touch(*tap, b);
        Touch(*tap, a);
        StepFor(world, 0.5f);
        EXPECT_EQ(finishes, 1) << "the tap finishes once";
        world.Destroy(&tap->GetObject());
        world.Destroy(a);
        world.Destroy(b);
        testsupport::StepFrames(world, 1);
    }
}

// ---- the cloth --------------------------------------------------------------------

// The cloth works what it rests on once at once and then once a second.
void Rest(CarTools& t, engine::World& world, KhanLau& cloth, Object* target, float seconds) {
    // Adding 0.5 rounds to the nearest step. With a step of 0.02, for example, 2.5 s should give
    // 125 steps, and a quotient a hair below 125 would otherwise be cut to 124.
    const int steps = int(seconds / world.Time().fixedDeltaTime + 0.5f);
    for (int i = 0; i < steps; ++i) {
        // The contact is reported on every fixed step, as for a resting cloth. The spacing of the
        // wipes is left to the cloth, so the number of calls is not the number of wipes.
        cloth.OnContactStay(*target->GetComponent<engine::ContactArea>());
        StepFor(world, world.Time().fixedDeltaTime);
    }
    (void)t;
}

// A drop used to count on every wipe after the first (and shrink below 0),
// so the cloth took a quarter of the drops for all of them.
TEST_F(CarTools, TheClothCountsADropOnceWhenItIsGoneAndNeverMirrorsIt) {
    auto* cloth = Tool<KhanLau>();
    cloth->m_MaxCount = 0; // no paint stains in this case
    cloth->numberNuoc = 2;
    Count(cloth->m_OnFinish);
    // Both counts are set before the first step, so the cloth never runs a frame with its default
    // values.
    StepFor(world, 0.05f);
    Object* a = Target("DropA", "GiotNuoc");
    Object* b = Target("DropB", "GiotNuoc");
    Object* lookA = Child(a, "Look", 1);
    Child(b, "Look", 1);
    // The wipes fall at 0, 1 and 2 s, so 2.5 s holds exactly three.
    Rest(*this, world, *cloth, a, 2.5f); // three wipes: 0.7, 0.4, 0.1
    EXPECT_EQ(cloth->numberNuoc, 2) << "not gone yet, not counted";
    EXPECT_TRUE(AreaOn(a));
    // This brings the total to 4 s and takes in the wipe at 3 s. A further 0.3 off a scale of 0.1
    // would give -0.2, which would mirror the drop, hence the check that the scale is not
    // negative.
    Rest(*this, world, *cloth, a, 1.5f); // the fourth: gone
    EXPECT_EQ(cloth->numberNuoc, 1);
    EXPECT_GE(lookA->LocalScale().x, 0.0f);
    EXPECT_FALSE(AreaOn(a));
    Rest(*this, world, *cloth, a, 2.0f);
    EXPECT_EQ(cloth->numberNuoc, 1) << "a gone drop does not count again";
    EXPECT_EQ(finishes, 0);
    // Drop B also needs four wipes, and 4 s has room for them. The stain count is 0 from the
    // start, so the last drop alone completes the cloth's work.
    Rest(*this, world, *cloth, b, 4.0f);
    StepFor(world, 0.3f);
    EXPECT_EQ(finishes, 1);
    Rest(*this, world, *cloth, b, 2.0f);
    EXPECT_EQ(finishes, 1);
}

// The paint remover leaves a stain at exactly 0.4; the cloth takes it off
// with one wipe (a comparison with a double 0.4 would need a second).
TEST_F(CarTools, TheClothWipesARemovedStainAtOnceAndFadesAFullOne) {
    auto* cloth = Tool<KhanLau>();
    cloth->m_MaxCount = 2;
    cloth->numberNuoc = 0;
    Count(cloth->m_OnFinish);
    StepFor(world, 0.05f);
    Object* faded = Target("Faded", "VetSon");
    // The alpha comes from the paint remover's own constant, so this test follows if the value
    // that one tool leaves for the other is changed.
    faded->GetComponent<engine::SpriteRenderer>()->color.a = NuocTay::kFadedAlpha;
    Object* full = Target("Full", "VetSon");
    // Half a second holds only the immediate wipe, so the stain has to go with that one.
    Rest(*this, world, *cloth, faded, 0.5f);
    EXPECT_FALSE(AreaOn(faded));
    EXPECT_NEAR(Alpha(faded), 0, 1e-4);
    EXPECT_EQ(cloth->m_MaxCount, 1);
    Rest(*this, world, *cloth, full, 1.0f); // the next wipe comes a second after the last
    EXPECT_NEAR(Alpha(full), 0.9f, 1e-4) << "a full stain fades by 0.1 a wipe";
    // The first rest took 0.5 s and the second 1 s, so the wipes now fall at 2, 3, 4, 5 and 6 s on
    // the cloth's clock, and this rest ends at 6.5 s. Alpha goes from 0.9 to 0.4.
    Rest(*this, world, *cloth, full, 5.0f);
    EXPECT_TRUE(AreaOn(full)) << "down to 0.4 in five more wipes";
    EXPECT_EQ(cloth->m_MaxCount, 1);
    // The wipe at 7 s meets the stain at 0.4 and takes it off whole, as it did the faded one.
    // Reaching 0.4 does not count; being wiped from there does.
    Rest(*this, world, *cloth, full, 1.0f);
    StepFor(world, 0.3f);
    EXPECT_EQ(cloth->m_MaxCount, 0);
    EXPECT_EQ(finishes, 1);
}

// ---- the rinse hose ---------------------------------------------------------------

struct SoapSpot {
    // The spot carries the tag and the area and is what the hose touches; the foam is the child
    // whose scale shows how much is left.
    Object* spot;
    Object* foam;
};

// The foam is found by its name, wherever it sits among the spot's children.
SoapSpot Spot(CarTools& t, Object* spot, float foam, bool foamFirst) {
    (void)t;
    engine::World& world = *spot->GetWorld();
    // With the hint created first, the foam is no longer the first child, so a lookup by position
    // would shrink the wrong object.
    if (!foamFirst) world.CreateObject("Hand", spot);
    // The foam's name is the same word as the spot's tag, but the two are separate: the tag picks
    // the spot, the name picks the child.
    Object* f = world.CreateObject("XaPhong", spot);
    f->SetLocalScale(foam);
    world.CreateObject("AnimXaPhong", spot);
    return {spot, f};
}

TEST_F(CarTools, TheHoseRinsesTheFoamByNameAndCountsEachSpotOnce) {
    for (bool foamFirst : {true, false}) {
        SCOPED_TRACE(foamFirst ? "foam first" : "hint first");
        finishes = 0;
        auto* hose = Tool<VoiNuocXa>();
        hose->m_MaxCount = 2;
        hose->xoaBetBan = true; // the stains are done in this case
        Count(hose->m_OnFinish);
        SoapSpot a = Spot(*this, Target("A", "XaPhong"), 1, foamFirst);
        SoapSpot b = Spot(*this, Target("B", "XaPhong"), 1, foamFirst);
        // Counting and vanishing are separate moments. From a scale of 1 the spot counts on the
        // fifth pass, with some foam still showing, and only the sixth brings the scale to exactly
        // 0.
        for (int i = 0; i < 4; ++i) Touch(*hose, a.spot);
        EXPECT_EQ(hose->m_MaxCount, 2) << "four passes leave a little foam";
        Touch(*hose, a.spot);
        EXPECT_EQ(hose->m_MaxCount, 1) << "the fifth pass rinses it";
        Touch(*hose, a.spot);
        EXPECT_EQ(a.foam->LocalScale().x, 0) << "the sixth takes the rest";
        EXPECT_EQ(hose->m_MaxCount, 1) << "and does not count it again";
        // Five passes are enough for the second spot, since the finish depends on the count and
        // not on the foam being wholly gone.
        for (int i = 0; i < 5; ++i) Touch(*hose, b.spot);
        StepFor(world, 0.3f);
        EXPECT_EQ(finishes, 1);
        for (int i = 0; i < 3; ++i) Touch(*hose, b.spot);
        StepFor(world, 0.3f);
        EXPECT_EQ(finishes, 1) << "the hose finishes once";
        for (Object* o : {&hose->GetObject(), a.spot, b.spot}) world.Destroy(o);
        testsupport::StepFrames(world, 1);
    }
}

// A spot the sponge never reached (foam at or below the minimum) used to
// vanish without counting, and the hose could never finish.
TEST_F(CarTools, TheHoseCountsASpotThatHadHardlyAnyFoam) {
    auto* hose = Tool<VoiNuocXa>();
    hose->m_MaxCount = 1;
    hose->xoaBetBan = true;
    Count(hose->m_OnFinish);
    // The foam starts at 0.1, so a single contact must do everything at once: count the spot,
    // switch its area off and, with a count of 1, lead to the finish.
    SoapSpot a = Spot(*this, Target("A", "XaPhong"), 0.1f, true);
    Touch(*hose, a.spot);
    StepFor(world, 0.3f);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(AreaOn(a.spot));
}

// The hose has two jobs, soap and stains, and finishes when both are done. Here the soap side is
// preset as done, so the stain decides the finish.
TEST_F(CarTools, ADirtStainWashesDownOnTheSixthContactFromFull) {
    auto* hose = Tool<VoiNuocXa>();
    hose->m_MaxCount = 0;
    hose->xoaNuoc = true;
    Count(hose->m_OnFinish);
    Object* stain = Target("Mud", "VetBan");
    // Each pass takes 0.21: 1, 0.79, 0.58, 0.37, 0.16, and then 0 instead of -0.05.
    const float expected[] = {0.79f, 0.58f, 0.37f, 0.16f, 0.0f};
    for (float alpha : expected) {
        Touch(*hose, stain);
        EXPECT_NEAR(Alpha(stain), alpha, 1e-4);
        EXPECT_FALSE(hose->xoaBetBan) << "alpha " << alpha;
    }
    // The fifth pass left the alpha at 0 without marking the stains done; it takes a contact that
    // meets the stain already clear.
    Touch(*hose, stain);
    EXPECT_TRUE(hose->xoaBetBan);
    StepFor(world, 0.3f);
    EXPECT_EQ(finishes, 1);
}

// Neither job is preset here, so the hose has to join the two by itself, whichever is touched
// first.
TEST_F(CarTools, TheHoseFinishesOnceInEitherOrder) {
    for (bool soapFirst : {true, false}) {
        SCOPED_TRACE(soapFirst ? "soap first" : "stain first");
        finishes = 0;
        auto* hose = Tool<VoiNuocXa>();
        hose->m_MaxCount = 1;
        Count(hose->m_OnFinish);
        SoapSpot spot = Spot(*this, Target("A", "XaPhong"), 0.2f, true);
        Object* stain = Target("Mud", "VetBan");
        // An alpha of 0.05 is less than one pass removes, so the two contacts below are enough:
        // one can clear the stain and the next finds it clear. The foam of 0.2 needs only one.
        stain->GetComponent<engine::SpriteRenderer>()->color.a = 0.05f;
        if (soapFirst) Touch(*hose, spot.spot);
        Touch(*hose, stain);
        if (!soapFirst) Touch(*hose, spot.spot);
        Touch(*hose, stain);
        StepFor(world, 0.5f);
        EXPECT_EQ(finishes, 1);
        for (Object* o : {&hose->GetObject(), spot.spot, stain}) world.Destroy(o);
        testsupport::StepFrames(world, 1);
    }
}

// ---- the leaf blower --------------------------------------------------------------

TEST_F(CarTools, TheBlowerCountsEachLeafOnceAndFinishesOnce) {
    auto* blower = Tool<ThoiLa>();
    blower->m_Number = 2;
    Count(blower->m_FinishAction);
    Object* leaves[] = {Target("L0", "La"), Target("L1", "La"), Target("L2", "La")};
    // Only this leaf gets a look, because the flight is split: the leaf itself moves along x while
    // its child swings around it.
    Object* look = Child(leaves[0], "Look");
    Touch(*blower, leaves[0]);
    EXPECT_FALSE(AreaOn(leaves[0]));
    Touch(*blower, leaves[1]);
    Touch(*blower, leaves[2]); // one more than the count
    StepFor(world, 1.2f);
    EXPECT_EQ(finishes, 1);
    EXPECT_NEAR(leaves[0]->LocalPosition().x, ThoiLa::kFlyToX, 1e-3) << "it flies off to the left";
    // The absolute value is taken because the swing may end on either side; the check asks only
    // that the child left its centre.
    EXPECT_GT(std::abs(look->LocalPosition().y), 0.01f) << "on a spiral";
    EXPECT_TRUE(AreaOn(leaves[2])) << "a finished blower leaves the rest alone";
}

// ---- the sequential tools ---------------------------------------------------------

class SequentialTools : public CarTools {
public:
    // Make clears and refills this list, so it holds the targets of the latest tool only.
    std::vector<Object*> targets;
    // Targets of the tag with their hint and work animation, areas off.
    template <class T> T* Make(const char* tag, const char* anim, int count, int maxCount) {
        auto* tool = Tool<T>();
        tool->m_MaxCount = maxCount;
        targets.clear();
        for (int i = 0; i < count; ++i) {
            Object* t = Target("T" + std::to_string(i), tag, false);
            Child(t, "Hand", 1, false);
            Child(t, anim, 1, false);
            // Every tool's targets get foam at scale 0, though only the sponge's case looks at it,
            // so one builder serves all five tools.
            Child(t, "XaPhong", 0);
            tool->m_FixTarget.emplace_back(t);
            targets.push_back(t);
        }
        Count(tool->m_OnFinish);
        // The list and the count must be in place before this frame, because the tool reads them
        // in it: it cuts a count that is too high and switches on the first target.
        testsupport::StepFrames(world, 1);
        return tool;
    }
    static bool Shown(Object* t, const char* child) { return t->Find(child)->ActiveSelf(); }
};

TEST_F(SequentialTools, EachToolTreatsItsTargetsInOrderAndFinishesOnce) {
    struct Case {
        const char* name;
        const char* tag;
        const char* anim;
        // The builder hides the tool's type behind the common base, so one loop can run all the
        // cases.
        std::function<SequentialTool*(SequentialTools&)> make;
        std::function<bool(Object*)> treated;
    };
    // The cases share their timing and differ in the result: the first two fade the target out,
    // the paint remover stops at exactly the alpha the cloth expects, the sponge grows the foam to
    // 1, and the pump swaps the sprite.
    const std::vector<Case> cases = {
        {"BinhXit", "VetXuoc", "AnimSon", [](SequentialTools& s) { return s.Make<BinhXit>("VetXuoc", "AnimSon", 2, 2); },
         [](Object* t) { return Alpha(t) < 1e-4f; }},
        {"MayHan", "VetNut", "AnimHan", [](SequentialTools& s) { return s.Make<MayHan>("VetNut", "AnimHan", 2, 2); },
         [](Object* t) { return Alpha(t) < 1e-4f; }},
        {"NuocTay", "VetSon", "AnimTaySon", [](SequentialTools& s) { return s.Make<NuocTay>("VetSon", "AnimTaySon", 2, 2); },
         [](Object* t) { return Alpha(t) == NuocTay::kFadedAlpha; }},
        {"BongXaPhong", "XaPhong", "AnimXaPhong",
         [](SequentialTools& s) { return s.Make<BongXaPhong>("XaPhong", "AnimXaPhong", 2, 2); },
         [](Object* t) { return t->Find("XaPhong")->LocalScale().x == 1; }},
        {"VoiHoi", "BanhXit", "AnimBomBanh", [](SequentialTools& s) { return s.Make<VoiHoi>("BanhXit", "AnimBomBanh", 2, 2); },
         [](Object* t) {
             return t->GetComponent<engine::SpriteRenderer>()->sprite.kind == engine::SpriteKind::Shape &&
                    t->Find("Hand")->GetComponent<engine::SpriteRenderer>()->sprite.kind == engine::SpriteKind::Emoji;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finishes = 0;
        SequentialTool* tool = c.make(*this);
        // The cast gives null for the other four tools, which skip this setup. The sprite is set
        // after the tool's first frame, so the pump must read it when it does the work.
        if (auto* pump = dynamic_cast<VoiHoi*>(tool)) {
            pump->m_Normal = engine::Sprite::Ellipse({1, 1});
            // The hint has a picture of its own, which must stay the hint.
            for (Object* t : targets) t->Find("Hand")->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Emoji("👆");
        }
        Object* first = targets[0];
        Object* second = targets[1];
        EXPECT_TRUE(AreaOn(first));
        EXPECT_TRUE(Shown(first, "Hand"));
        EXPECT_FALSE(AreaOn(second));
        // The second target with its area on by mistake still does not count.
        Area(second).SetEnabled(true);
        Touch(*tool, second, 0);
        EXPECT_FALSE(tool->Working());
        // The area goes off again so that, when it is found on later, only the tool can have
        // switched it on.
        Area(second).SetEnabled(false);

        // The contact takes effect at once, before any work time passes: the hint goes, the
        // animation shows, and the area closes.
        Touch(*tool, first, 0);
        EXPECT_TRUE(tool->Working());
        EXPECT_FALSE(Shown(first, "Hand"));
        EXPECT_TRUE(Shown(first, c.anim));
        EXPECT_FALSE(AreaOn(first));
        Touch(*tool, first, 4.9f); // again during the work: nothing
        EXPECT_TRUE(Shown(first, c.anim));
        // The checks stand on both sides of the limit: the animation still shows at 4.9 s and is
        // gone at 5.1 s.
        StepFor(world, 0.2f); // 5 s: the work is over
        EXPECT_FALSE(Shown(first, c.anim));
        EXPECT_TRUE(c.treated(first));
        EXPECT_FALSE(AreaOn(second));
        StepFor(world, 1.0f); // and 1 s later the next target
        EXPECT_TRUE(AreaOn(second));
        EXPECT_TRUE(Shown(second, "Hand"));

        // The last target takes the same 5 s of work and 1 s of pause, and the finish follows a
        // little later: not yet at 6.1 s, but there by 6.3 s.
        Touch(*tool, second, 6.1f);
        EXPECT_EQ(finishes, 0);
        StepFor(world, 0.2f);
        EXPECT_EQ(finishes, 1);
        EXPECT_TRUE(tool->Finished());
        EXPECT_FALSE(AreaOn(&tool->GetObject()));
        // Seven seconds is longer than a whole treatment, so a second run would have time to
        // finish again and show in the count.
        Touch(*tool, second, 7);
        EXPECT_EQ(finishes, 1);
        world.Destroy(&tool->GetObject());
        for (Object* t : targets) world.Destroy(t);
        testsupport::StepFrames(world, 1);
    }
}

// A count of 3 with one target would leave the tool waiting for targets that do not exist, so it
// is lowered to the length of the list and the change is logged.
TEST_F(SequentialTools, ACountBeyondTheListIsCutAndNoneFinishesAtOnce) {
    auto* can = Make<BinhXit>("VetXuoc", "AnimSon", 1, 3);
    EXPECT_EQ(can->m_MaxCount, 1);
    EXPECT_TRUE(logs.Contains("m_MaxCount 3 but 1 targets"));
    Touch(*can, targets[0], 6.3f);
    EXPECT_EQ(finishes, 1);

    finishes = 0;
    // With a count of 0 the finish has to come without any contact, or whatever waits for this
    // tool would never start.
    auto* welder = Make<MayHan>("VetNut", "AnimHan", 1, 0);
    StepFor(world, 0.3f);
    EXPECT_EQ(finishes, 1) << "nothing to treat: the chain goes on";
    EXPECT_TRUE(logs.Contains("nothing to treat"));
    // The list now belongs to the welder, so this is its target, which was never offered for work.
    EXPECT_FALSE(AreaOn(targets[0]));
    (void)welder;
}

// ---- the electrics, the drill, the fuel cap, the engine ----------------------------

TEST_F(CarTools, TheWireAndThePanelFinishOnceAndLightTheCar) {
    auto* wire = Tool<DayDien>("Wire");
    Object* plugged = world.CreateObject("Plugged");
    plugged->SetActive(false);
    wire->m_Result = plugged;
    Count(wire->m_OnFinish);
    Object* socket = Target("Socket", "DayDo");
    Touch(*wire, socket, 0);
    // The second contact comes while the first is still being handled and must not lead to a
    // second finish.
    Touch(*wire, socket, 0.25f);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(plugged->ActiveSelf());
    EXPECT_FALSE(wire->GetObject().ActiveSelf());

    Object* panelObject = world.CreateObject("Panel");
    auto* panel = panelObject->AddComponent<BangDien>();
    Object* lights = world.CreateObject("Lights");
    lights->AddComponent<engine::SpriteRenderer>()->color.a = 0;
    panel->DenXe = lights;
    // The wire has already raised the shared counter, so the panel gets its own.
    int lit = 0;
    panel->m_OnFinish.Add([&lit] { ++lit; });
    testsupport::StepFrames(world, 1);
    panel->FinishConnect();
    // The repeated call must neither restart the lighting nor add a second finish.
    panel->FinishConnect();
    EXPECT_TRUE(logs.Contains("FinishConnect"));
    StepFor(world, 0.75f);
    EXPECT_EQ(lit, 0);
    StepFor(world, 0.1f);
    EXPECT_EQ(lit, 1);
    // The finish comes between 0.75 and 0.85 s, before the end of the sequence; by 1.45 s the
    // lights are at full alpha and the panel has hidden itself.
    StepFor(world, 0.6f);
    EXPECT_NEAR(Alpha(lights), 1, 1e-4);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_EQ(lit, 1);
}

// One lamp is enough for the drill. The second lamp is touched straight after and has no screw
// animation, so that contact must change nothing.
TEST_F(CarTools, TheDrillFinishesOnTheFirstLamp) {
    auto* drill = Tool<MayKhoan>();
    Count(drill->m_OnFinish);
    Object* lamps[] = {Target("L0", "Den"), Target("L1", "Den")};
    Object* screw = Child(lamps[0], "AnimBatVit", 1, false);
    Touch(*drill, lamps[0], 0);
    Touch(*drill, lamps[1], 0.2f);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(screw->ActiveSelf());
    // The finish came within 0.2 s, while the screw was still turning; the animation plays on and
    // is hidden by 2.7 s.
    StepFor(world, 2.5f);
    EXPECT_FALSE(screw->ActiveSelf());
    EXPECT_EQ(finishes, 1);
}

// The cap moves from closed to open to fuelling and back, and each step is allowed only from the
// right state.
TEST_F(CarTools, TheFuelCapOpensOnlyWhenReadyAndFillsOnce) {
    Object* capObject = Target("Cap", "NapXang");
    auto* cap = capObject->AddComponent<NapXang>();
    Object* closed = Child(capObject, "Closed");
    Object* open = Child(capObject, "Open", 1, false);
    Object* inTank = Child(capObject, "InTank", 1, false);
    Object* nozzleObject = world.CreateObject("Nozzle");
    nozzleObject->SetActive(false);
    nozzleObject->AddComponent<engine::BoxArea>();
    auto* nozzle = nozzleObject->AddComponent<VoiXang>();
    cap->napDong = closed;
    cap->napMo = open;
    cap->Voi = inTank;
    cap->ItemBomXang = nozzleObject;
    Count(cap->OnFinish);
    // The links are set before this frame, in which the cap switches off the area that Target had
    // left on.
    testsupport::StepFrames(world, 1);
    EXPECT_FALSE(AreaOn(capObject));
    // The press is sent directly and does not depend on the area, so the cap itself has to refuse
    // it while not ready.
    cap->OnPointerDown({});
    EXPECT_EQ(cap->GetState(), NapXang::State::Closed) << "untouchable before SetActive";

    cap->SetActive();
    EXPECT_TRUE(AreaOn(capObject));
    cap->OnPointerDown({});
    EXPECT_EQ(cap->GetState(), NapXang::State::Open);
    EXPECT_TRUE(open->ActiveSelf());
    EXPECT_TRUE(nozzleObject->ActiveSelf());
    StepFor(world, 0.1f);
    Touch(*nozzle, capObject, 0);
    // The second contact finds the cap already fuelling and must not start another filling.
    Touch(*nozzle, capObject, 0);
    EXPECT_EQ(cap->GetState(), NapXang::State::Fuelling);
    EXPECT_FALSE(nozzleObject->ActiveSelf());
    EXPECT_TRUE(inTank->ActiveSelf());
    // The nozzle's object is inactive by now, yet the filling still runs to its end. The picture
    // in the tank goes and the cap closes by 3 s, and the finish is counted by 3.2 s.
    StepFor(world, 3.0f);
    EXPECT_FALSE(inTank->ActiveSelf());
    EXPECT_TRUE(closed->ActiveSelf());
    StepFor(world, 0.2f);
    EXPECT_EQ(finishes, 1);
    // Fuelling is asked for again after the finish, and the 4 s that follow would be enough for a
    // whole second filling to show.
    cap->DoXang();
    StepFor(world, 4);
    EXPECT_EQ(finishes, 1);
}

TEST_F(CarTools, TheEngineStartsOnceAndFinishesFiveSecondsLater) {
    Object* key = Target("Key", "Untagged");
    auto* engineButton = key->AddComponent<NoMay>();
    Count(engineButton->m_OnFinsh);
    testsupport::StepFrames(world, 1);
    engineButton->OnPointerDown({});
    EXPECT_FALSE(engineButton->Started()) << "not before Active";
    engineButton->Active();
    engineButton->OnPointerDown({});
    // Two presses in a row must give one start, and so one finish.
    engineButton->OnPointerDown({});
    EXPECT_FALSE(AreaOn(key));
    // The two waits stand on either side of 5 s: nothing at 4.9 s, one finish by 5.1 s.
    StepFor(world, 4.9f);
    EXPECT_EQ(finishes, 0);
    StepFor(world, 0.2f);
    EXPECT_EQ(finishes, 1);
}

} // namespace

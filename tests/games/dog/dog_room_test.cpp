// The dog toilet and bath scene ("DogRoom") loaded from the content and
// played with the finger: the droppings, the bags and the bin with their
// timings, the five bath steps in order, the end, and broken scene data.
#include <cmath>

#include "games/dog/bath_spots.h"
#include "games/dog/dog_wc_manager.h"
#include "games/dog/shit.h"
#include "games/dog/thung_rac.h"
#include "platform/physics/contact_area.h"
#include "tests/games/dog/dog_scene_fixture.h"
#include "tests/support/text_edit.h"
#include "toolkit/drag/item_drag.h"
#include "toolkit/next_touch.h"

namespace dogtest {
namespace {


// Plays the scene as a chain in which each part releases the next: scoop, bags, bin, then the bath
// tools. The helpers wait for the next part to appear instead of assuming fixed times.
class DogRoom : public DogScene {
protected:
    DogWcManager* manager = nullptr;

    // Needs the controller as well as the scene. The broken data test therefore calls Load itself,
    // as one of its edits leaves the scene without a controller.
    bool Open() {
        if (!Load("DogRoom")) return false;
        manager = DogWcManager::Get();
        return manager != nullptr;
    }
    bool Active(const std::string& path) const {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // A missing object counts as inactive, so a wrong path uses up the whole time and then returns
    // false.
    bool WaitActive(const std::string& path, float seconds) {
        return RunUntil([&] { return Active(path); }, seconds);
    }
    // A bar tool can be pressed (in place and past its delay).
    bool WaitUsable(const std::string& path) {
        // Being active is not enough, as a tool may be visible before it accepts a touch. An
        // object without a drag component counts as usable as soon as it is active.
        return RunUntil([&] {
            auto* item = Get<DragItemBase>(path);
            return Active(path) && (!item || item->Touchable());
        }, 8);
    }
    ::testing::AssertionResult Scoop(const std::string& dropping) {
        // The scoop is away for about 5 s after each dropping: 2 s scooping, 2 s until the bag
        // counts and 1 s until it returns. The limit of 8 s leaves room for that.
        if (!WaitActive("Scoop", 8)) return ::testing::AssertionFailure() << "the scoop never came back";
        Run(0.1f);
        // Success means only that the stroke was made; whether a bag came of it is left to the
        // caller.
        Rub("Scoop", {dropping});
        return ::testing::AssertionSuccess();
    }
    // The toilet half the way a child plays it, up to the bath's first tool.
    ::testing::AssertionResult PlayToilet() {
        for (int i = 0; i < 3; ++i)
            if (auto r = Scoop("Drops/Dropping" + std::to_string(i)); !r) return r;
        if (!WaitActive("Bin", 8)) return ::testing::AssertionFailure() << "no bin";
        // Gives the bin time to settle before its position is read for the tap.
        Run(0.6f);
        // The same tap has two meanings: here it opens the bin, and after the third bag it closes
        // it and so starts the bath. Bags rubbed on a closed bin would fly home.
        finger->Tap(At("Bin"));
        for (int i = 0; i < 3; ++i) {
            if (!WaitActive("Bags/Bag" + std::to_string(i), 1)) return ::testing::AssertionFailure() << "bag " << i;
            Rub("Bags/Bag" + std::to_string(i), {"Bin"});
        }
        Run(0.3f);
        finger->Tap(At("Bin"));
        if (!WaitUsable("Tools/Water")) return ::testing::AssertionFailure() << "no bath";
        Run(1.1f); // the bar slides in
        return ::testing::AssertionSuccess();
    }
    // What the ready marks ask for, "item>target" by object names.
    std::vector<std::string> Marks() {
        // A mark without a target gives just the item's name, such as "Bin", for something to tap
        // rather than drag. The order is the one Ready returns, and the comparisons depend on it.
        std::vector<std::string> out;
        for (auto& m : toolkit::NextTouch::Ready(World()))
            out.push_back(m.item->Name() + (m.target ? ">" + m.target->Name() : std::string()));
        return out;
    }
    // Uses object names, as Marks does, while Spot below builds full paths for Find and Rub.
    // EveryOf("Sponge", "Foam") gives Sponge>Foam0 to Sponge>Foam2.
    std::vector<std::string> EveryOf(const char* tool, const char* kind) const {
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i) out.push_back(std::string(tool) + ">" + kind + std::to_string(i));
        return out;
    }
    std::string Spot(const char* kind, int i) const { return std::string("Dog/Spots/") + kind + std::to_string(i); }
    // A stroke counts when contact starts, so staying on a spot would count once. For more than
    // one stroke the route leaves the dog each time: Spots("Fur", 4) has 3 x 4 x 2 = 24 stops.
    std::vector<std::string> Spots(const char* kind, int times = 1) const {
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i)
            for (int t = 0; t < times; ++t) {
                out.push_back(Spot(kind, i));
                if (times > 1) out.push_back("Background/Window"); // off the dog between two strokes
            }
        return out;
    }
};

TEST_F(DogRoom, LoadsWithoutAProblemAndEveryPartIsWired) {
    ASSERT_TRUE(Open()) << Problems();
    EXPECT_EQ(Problems(), "");
    EXPECT_EQ(manager->giotNuocs.size(), 3u);
    EXPECT_EQ(manager->xaBongs.size(), 3u);
    EXPECT_EQ(manager->listVetBan.size(), 3u);
    EXPECT_EQ(manager->listLong.size(), 3u);
    for (auto& spot : manager->giotNuocs) EXPECT_TRUE(spot);
    // Spots tell the tools apart by tag alone, so a wrong tag in the scene would leave a tool that
    // moves but changes nothing.
    struct Tool { const char* path; const char* tag; };
    for (Tool t : {Tool{"Scoop", "Xeng"}, Tool{"Tools/Water", "Nuoc"}, Tool{"Tools/Sponge", "BongTam"},
                   Tool{"Tools/Dryer", "Xay"}, Tool{"Tools/Comb", "Luoc"}, Tool{"Bags/Bag0", "Tui"}})
        EXPECT_EQ(Find(t.path)->Tag(), t.tag) << t.path;
    // Dropping n must lead to bag n; the tests below wait for bags by that number.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Get<Shit>("Drops/Dropping" + std::to_string(i))->NextTuiRac.Get(), Find("Bags/Bag" + std::to_string(i)));
    EXPECT_FALSE(Active("Bin"));
    EXPECT_FALSE(Active("Tools"));
    EXPECT_EQ(logs.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(DogRoom, EachDroppingBecomesABagThatCountsAndTheScoopComesBack) {
    ASSERT_TRUE(Open()) << Problems();
    Run(1);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"Scoop>Dropping0", "Scoop>Dropping1", "Scoop>Dropping2"}));
    // Taken before the stroke, so the time measured below includes the finger's way to the
    // dropping. That is why it expects 2.1 s with a wide tolerance, while the later waits start
    // from an event just seen and allow only 0.05 s.
    const double scooped = Now();
    Rub("Scoop", {"Drops/Dropping0"});
    EXPECT_FALSE(Active("Scoop")) << "put away while it scoops";
    EXPECT_TRUE(Marks().empty()) << "nothing to touch until the scoop is back";
    EXPECT_TRUE(Active("Drops/Dropping0/Scoop"));
    ASSERT_TRUE(WaitActive("Bags/Bag0", 3));
    EXPECT_NEAR(Now() - scooped, 2.1, 0.15) << "the scooping lasts 2 s";
    EXPECT_FALSE(Active("Drops/Dropping0"));
    const double bagAt = Now();
    // The bag is visible for 2 s before it counts, and only the count starts the 1 s until the
    // scoop returns.
    ASSERT_TRUE(RunUntil([&] { return manager->tuiracCount == 1; }, 3));
    EXPECT_NEAR(Now() - bagAt, 2, 0.05);
    EXPECT_EQ(Count("dog_rustle@Loa1"), 1);
    EXPECT_GE(Count("dog_scoop@Loa1"), 1) << "the scooping's own sound";
    const double countedAt = Now();
    ASSERT_TRUE(WaitActive("Scoop", 2));
    EXPECT_NEAR(Now() - countedAt, 1, 0.05);
    EXPECT_TRUE(Near(At("Scoop"), {-6.3f, -3.2f})) << "back in its place";
    EXPECT_EQ(Marks(), (std::vector<std::string>{"Scoop>Dropping1", "Scoop>Dropping2"}));

    // A bag on a dropping does nothing: only the scoop scoops.
    Rub("Bags/Bag0", {"Drops/Dropping1"});
    // Longer than the 2 s of scooping, so a scooping started by mistake would have produced Bag1
    // by now.
    Run(2.5f);
    EXPECT_TRUE(Active("Drops/Dropping1"));
    EXPECT_FALSE(Active("Bags/Bag1"));
    EXPECT_EQ(manager->tuiracCount, 1);
}

TEST_F(DogRoom, TheBinTakesBagsOnlyWhenOpenAndClosedStartsTheBath) {
    ASSERT_TRUE(Open()) << Problems();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Scoop("Drops/Dropping" + std::to_string(i)));
    ASSERT_TRUE(WaitActive("Bin", 8));
    EXPECT_FALSE(Active("Scoop")) << "the scoop goes when the bin comes";
    Run(0.6f);
    auto* bin = Get<ThungRac>("Bin");
    ASSERT_NE(bin, nullptr);

    // Tried before the first tap, while the bin is still closed. The bag must survive and be
    // usable again 0.4 s later, since the same bag is thrown in further down.
    Rub("Bags/Bag0", {"Bin"});
    EXPECT_TRUE(Active("Bags/Bag0")) << "the closed bin takes nothing";
    EXPECT_FALSE(Find("Bags/Bag0")->GetComponent<engine::ContactArea>()->Enabled()) << "it flies home untouchable";
    Run(0.4f);
    EXPECT_TRUE(Find("Bags/Bag0")->GetComponent<engine::ContactArea>()->Enabled());

    EXPECT_EQ(Marks(), std::vector<std::string>{"Bin"});
    finger->Tap(At("Bin"));
    EXPECT_EQ(bin->stateAnim, ThungRac::Open);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"Bag0>Bin", "Bag1>Bin", "Bag2>Bin"}));
    for (int i = 0; i < 3; ++i) {
        Rub("Bags/Bag" + std::to_string(i), {"Bin"});
        EXPECT_FALSE(Active("Bags/Bag" + std::to_string(i))) << i;
        // Tapped with two of three bags inside: closing now would shut out the last one.
        if (i == 1) {
            Run(0.2f);
            finger->Tap(At("Bin"));
            EXPECT_EQ(bin->stateAnim, ThungRac::Open) << "open and not full: a tap does nothing";
        }
    }
    Run(0.2f);
    EXPECT_EQ(bin->counRac, 3);
    EXPECT_EQ(bin->stateAnim, ThungRac::Full);
    EXPECT_EQ(Marks(), std::vector<std::string>{"Bin"}) << "to close it";
    // The time runs from the first tap. The second tap must neither start the closing again nor
    // delay the bath, so the 2.5 s still hold.
    const double closedAt = Now();
    finger->Tap(At("Bin"));
    finger->Tap(At("Bin")); // closes once
    ASSERT_TRUE(RunUntil([&] { return Traced("stage 3 wetting"); }, 4));
    EXPECT_NEAR(Now() - closedAt, 2.5, 0.06);
    EXPECT_NEAR(At("Bin").x, ThungRac::kAwayX, 0.01);
    EXPECT_TRUE(Active("Tools"));
    // The dog is still on its way when the wetting stage begins; this lets it reach the bath spot.
    Run(1.1f);
    EXPECT_TRUE(Near(At("Dog"), At("BathSpot")));
}

// Bags that count within a second of each other (two droppings scooped at
// once): the scoop's way back from the second is called off by the third.
TEST_F(DogRoom, TheScoopStaysAwayOnceTheBinHasComeHoweverCloseTheBagsCount) {
    ASSERT_TRUE(Open()) << Problems();
    Run(0.5f);
    // Counts bags directly, because the finger cannot bring them this close together. The first
    // count starts the scoop's 1 s return, the second comes after 0.5 s and the third in the same
    // moment, bringing the bin. The 3 s below outlast either return.
    manager->CountTuiRac();
    Run(0.5f);
    manager->CountTuiRac();
    manager->CountTuiRac();
    EXPECT_TRUE(Active("Bin"));
    Run(3);
    EXPECT_FALSE(Active("Scoop")) << "no scoop over the bath";
}

TEST_F(DogRoom, TheBathGoesThroughItsFiveStepsInOrderToTheEnd) {
    ASSERT_TRUE(Open()) << Problems();
    ASSERT_TRUE(PlayToilet());
    EXPECT_EQ(manager->stateTam, int(BathStep::Wetting));
    // Checks of later steps do nothing before their turn.
    manager->UpdateLong();
    manager->UpdateXayKho();
    EXPECT_EQ(manager->stateTam, int(BathStep::Wetting));

    // 1. wetting
    EXPECT_EQ(Marks(), EveryOf("Water", "Water"));
    // One drag over the three spots is enough, since a single water stroke wets each.
    Rub("Tools/Water", Spots("Water"));
    ASSERT_TRUE(Traced("stage 3 done"));
    EXPECT_FALSE(Active("Tools/Water"));
    // Read from the trace and not from the clock, because the stroke may go on for a while after
    // the spot that completes the step.
    const double wetAt = TracedAt("stage 3 done");
    ASSERT_TRUE(WaitActive("Tools/Sponge", 4));
    EXPECT_NEAR(Now() - wetAt, 3, 0.05);
    ASSERT_TRUE(WaitUsable("Tools/Sponge"));
    EXPECT_EQ(Marks(), EveryOf("Sponge", "Foam"));

    // 2. lathering: each spot needs two strokes; the first only counts down
    Rub("Tools/Sponge", {Spot("Foam", 0)});
    EXPECT_EQ(Get<XaBong>(Spot("Foam", 0))->stateAnim, 0);
    // Lets the sponge get back to its place before it is picked up again.
    Run(0.7f);
    // Foam 0 gets three strokes in all, one more than it needs; sponge strokes on finished foam
    // change nothing.
    Rub("Tools/Sponge", Spots("Foam", 2));
    ASSERT_TRUE(Traced("stage 4 done"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get<GiotNuoc>(Spot("Water", i))->stateAnim, 2) << "the sponge took the wet look";
    ASSERT_TRUE(WaitUsable("Tools/Water"));
    EXPECT_EQ(Marks(), EveryOf("Water", "Foam"));
    EXPECT_TRUE(Find(Spot("Mud", 0))->GetComponent<engine::ContactArea>()->Enabled()) << "dirt can be washed now";

    // 3. rinsing: one stroke per lather spot; every water and dirt spot comes clean
    Rub("Tools/Water", Spots("Foam"));
    ASSERT_TRUE(Traced("stage 5 done"));
    // The stroke was aimed at the foam only, yet water and dirt are checked too: finishing the
    // step brings them to the states that Clean gives, 3 and 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Get<GiotNuoc>(Spot("Water", i))->stateAnim, 3);
        EXPECT_EQ(Get<VetBan>(Spot("Mud", i))->stateAnim, 1);
        EXPECT_FALSE(Find(Spot("Foam", i))->GetComponent<engine::ContactArea>()->Enabled());
    }

    // 4. drying
    ASSERT_TRUE(WaitUsable("Tools/Dryer"));
    EXPECT_EQ(Marks(), EveryOf("Dryer", "Water"));
    // Drying needs the water spots in state 3, which the end of the rinsing has just given them;
    // in state 2 the dryer would do nothing.
    Rub("Tools/Dryer", Spots("Water"));
    ASSERT_TRUE(Traced("stage 6 done"));

    // 5. combing: four strokes a tuft, the comb sounding on every one
    ASSERT_TRUE(WaitUsable("Tools/Comb"));
    EXPECT_EQ(Marks(), EveryOf("Comb", "Fur"));
    // Taken just before the combing, so the difference is exactly 3 tufts x 4 strokes = 12.
    const int combs = Count("dog_comb@Loa1");
    Rub("Tools/Comb", Spots("Fur", 4));
    ASSERT_TRUE(Traced("stage 7 done"));
    EXPECT_EQ(Count("dog_comb@Loa1") - combs, 12);
    // The counter reads 1 after the fourth stroke, not 0, because that stroke finishes the tuft.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get<Long>(Spot("Fur", i))->numCollition, 1) << i;
    EXPECT_EQ(manager->stateTam, int(BathStep::Done));
    EXPECT_FALSE(Active("Canvas/Next"));
    ASSERT_TRUE(WaitActive("Canvas/Next", 3.5f));
    EXPECT_TRUE(Active("Finale"));
    // Gives the button that has just appeared two frames before the marks are read.
    Frames(2);
    EXPECT_EQ(Marks(), std::vector<std::string>{"Next"});
    // Spots can still be touched after their step is over, so each stage has to be traced as done
    // exactly once, not merely at some point.
    for (int stage = 1; stage <= 7; ++stage)
        EXPECT_EQ(std::count(dogTrace.begin(), dogTrace.end(), "stage " + std::to_string(stage) + " done"), 1) << stage;
    EXPECT_EQ(logs.CountAt(engine::LogLevel::Error), 0);
}

// Scene data broken the way a hand edit could break it: the scene loads what
// it can, says what it left out, and plays on without a crash.
TEST_F(DogRoom, BrokenSceneDataLoadsWhatItCanAndPlaysOn) {
    std::string text, error;
    // Read once; each edit is made on a copy of this text, so the faults never add up.
    ASSERT_TRUE(Files().Read("scenes/DogRoom.json", text, error)) << error;
    struct Edit { const char* from; const char* to; const char* expect; };
    // The edits cover a reference to an object that does not exist, two component types that do
    // not fit and a number where an object path belongs. The last column is a piece of text that
    // the problem report must contain.
    const Edit edits[] = {
        {"\"Dog/Spots/Water0\"", "\"Dog/Spots/Water9\"", "no object"},
        {"\"type\": \"DogWcManager\"", "\"type\": \"DogWcManagr\"", "unknown component type"},
        {"\"type\": \"ThungRac\"", "\"type\": \"farm.ThungRac\"", "Bin"},
        {"\"itemXeng\": \"Scoop\"", "\"itemXeng\": 7", "itemXeng"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.from);
        std::string broken = text;
        // Stops the test if the text to replace is not there; otherwise an unbroken scene would be
        // played instead.
        ASSERT_TRUE(testsupport::ReplaceFirst(broken, e.from, e.to));
        Relaunch();
        // Put in place after the relaunch and before Load, so that Load reads the broken text.
        Files().Put("scenes/DogRoom.json", broken);
        ASSERT_TRUE(Load("DogRoom"));
        EXPECT_NE(Problems().find(e.expect), std::string::npos) << Problems();
        for (int i = 0; i < 3; ++i) {
            Run(0.2f);
            // Depending on the edit the scoop may not come back, so it is used only when it is
            // there. The 5 s that follow cover one full round of scooping, counting and returning.
            if (Active("Scoop")) Rub("Scoop", {"Drops/Dropping" + std::to_string(i)});
            Run(5);
        }
        // Holds even for the edit that removes the controller: a dropping turns into its bag
        // without it.
        EXPECT_TRUE(Active("Bags/Bag0"));
    }
    Relaunch();
    // Cut off in the middle of the JSON, this leaves nothing to load in part, so Load itself must
    // fail and the log must name the scene.
    Files().Put("scenes/DogRoom.json", "{\"scene\": \"DogRoom\", \"objects\": [");
    EXPECT_FALSE(Load("DogRoom"));
    EXPECT_TRUE(logs.Contains("DogRoom"));
}

} // namespace
} // namespace dogtest

// CarCare as the app loads it: the content reads without a problem, the
// wash starts with the blower marked onto a leaf, the tools' events chain
// the whole wash and repair to the drive and the decoration view, the
// decoration menu keeps one sub-menu shown however fast it is pressed, and
// stored decoration values that cannot be read leave the car as the scene
// made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "games/car/decore_xe_mananger.h"
#include "games/car/fuel_and_drive.h"
#include "games/car/repair_tools.h"
#include "games/car/rua_xe_manager.h"
#include "games/car/sequential_tool.h"
#include "games/car/wash_tools.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/input/pointer_event.h"
#include "platform/physics/contact_area.h"
#include "platform/prefs/prefs.h"
#include "tests/support/game_scene.h"
#include "toolkit/choice/group_item_controller.h"
#include "toolkit/drag/item_drag.h"
#include "toolkit/next_touch.h"

namespace {

using engine::Object;

// Plays the car scene without a finger: Touch and Rest hand contacts straight to a tool's
// components, presses are direct calls, and Run lets the scene's own timers carry the play on.
// Progress is read from the objects, from the marks NextTouch gives, and from the "car" lines a
// trace sink collects. The sink is in place before a test loads the scene, so lines traced during
// loading are collected too.
class CarCareScene : public ::testing::Test {
protected:
    testsupport::GameScene game{"car"};
    engine::LogCapture logs;
    std::vector<std::string> trace;
    int sink = 0;

    CarCareScene() {
        sink = engine::AddTraceSink([this](std::string_view kind, std::string_view line) {
            if (kind == "car") trace.emplace_back(line);
        });
    }
    // The sink's lambda holds this fixture's pointer and writes to trace, so it has to be removed
    // before the members are destroyed.
    ~CarCareScene() override { engine::RemoveTraceSink(sink); }

    void Run(float s) { testsupport::StepFor(game.world, s); }
    Object* Find(const std::string& path) { return game.Find(path); }
    bool Traced(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
    int Traces(const std::string& line) const { return int(std::count(trace.begin(), trace.end(), line)); }
    // What the drag item brings: a contact of the tool with the target.
    void Touch(const std::string& tool, const std::string& target) {
        Object* t = Find(target);
        ASSERT_NE(t, nullptr) << target;
        // Every component on the tool gets the contact, so the test need not know which of them
        // reacts. Positions play no part, but the target must have a contact area.
        for (auto* c : Find(tool)->GetComponents<engine::Component>())
            c->OnContactEnter(*t->GetComponent<engine::ContactArea>());
    }
    void Rest(const std::string& tool, const std::string& target, float seconds) {
        Object* t = Find(target);
        auto* cloth = Find(tool)->GetComponent<KhanLau>();
        // One stay call for each 0.02 s of simulated time, so 4.5 s makes 225 calls; a remainder
        // shorter than one step is dropped.
        for (int i = 0; i < int(seconds / 0.02f); ++i) {
            cloth->OnContactStay(*t->GetComponent<engine::ContactArea>());
            Run(0.02f);
        }
    }
    DragItemBase::State ToolState(const std::string& tool) { return Find(tool)->GetComponent<DragItemBase>()->GetState(); }
    std::vector<toolkit::ReadyTouch> Ready() { return toolkit::NextTouch::Ready(game.world); }
    bool MarkedDrag(const std::string& item, const std::string& target) {
        for (auto& r : Ready())
            if (r.item == Find(item) && r.target == Find(target)) return true;
        return false;
    }
    // A tap is a mark without a target. A drag that starts from the same item does not count.
    bool MarkedTap(const std::string& item) {
        for (auto& r : Ready())
            if (r.item == Find(item) && !r.target) return true;
        return false;
    }
};

// This path has no slash at its end because the car itself is also looked up; the two bars are
// only prefixes and carry theirs.
const std::string kCar = "Wash/Car";
const std::string kWash = "Wash/WashBar/";
const std::string kRepair = "Wash/RepairBar/";

TEST_F(CarCareScene, LoadsWithoutAProblemAndMarksTheBlowerOntoALeaf) {
    ASSERT_TRUE(game.Load("CarCare")) << game.Problems();
    EXPECT_EQ(game.Problems(), "");
    ASSERT_NE(RuaXeManager::Get(), nullptr);
    Run(2.0f);
    EXPECT_TRUE(MarkedDrag(kWash + "Blower", kCar + "/Leaves/Leaf0"));
    // The drops belong to the second tool, which must not be marked while the leaves are still
    // there.
    EXPECT_FALSE(MarkedDrag(kWash + "Spray", kCar + "/Drops/Drop0")) << "the tap waits greyed";
    EXPECT_EQ(DecoreXeMananger::instance.Get(), nullptr) << "the decoration view is not shown yet";
}

// The managers' instances go with their scene: the drag items and choice
// panels of the next scene never reach a destroyed one.
TEST_F(CarCareScene, TheInstancesGoWithTheScene) {
    ASSERT_TRUE(game.Load("CarCare")) << game.Problems();
    Run(0.1f);
    // The decoration view is opened before unloading so that both instances are set; otherwise the
    // second null check would pass without proving anything.
    RuaXeManager::Get()->SwapToDecore();
    Run(0.1f);
    ASSERT_NE(DecoreXeMananger::instance.Get(), nullptr);
    game.world.UnloadScene(game.world.ActiveScene());
    Run(0.1f);
    EXPECT_EQ(RuaXeManager::Get(), nullptr);
    EXPECT_EQ(DecoreXeMananger::instance.Get(), nullptr);
}

// The end of the wash: the decoration view comes 3 s later whether or not
// the child presses the button, and a press before that swaps only once.
TEST_F(CarCareScene, TheDecorationViewComesThreeSecondsAfterTheEnd) {
    for (bool press : {false, true}) {
        SCOPED_TRACE(press ? "button pressed" : "nothing pressed");
        ASSERT_TRUE(game.Load("CarCare")) << game.Problems();
        // Both passes share one trace list, so it is emptied for the counts at the end to cover
        // this pass alone.
        trace.clear();
        Run(0.5f);
        RuaXeManager* wash = RuaXeManager::Get();
        wash->KetThucRuaXe();
        // The second call checks that ending twice still drives off once: "driven" is counted as 1
        // below.
        wash->KetThucRuaXe();
        EXPECT_TRUE(Find("Wash/DecoButton")->ActiveSelf());
        EXPECT_TRUE(Find(kCar + "/Run")->ActiveSelf()) << "the car drives off";
        Run(1.0f);
        if (press) wash->SwapToDecore();
        // At 2.8 s after the end only the pressed run shows the decoration view; at 3.1 s both do.
        // The timer running out after a press must not add a second "decorate".
        Run(1.8f);
        EXPECT_EQ(Find("DecoXe")->ActiveSelf(), press);
        Run(0.3f);
        EXPECT_TRUE(Find("DecoXe")->ActiveSelf());
        EXPECT_FALSE(Find("Wash")->ActiveSelf());
        EXPECT_EQ(Traces("decorate"), 1);
        EXPECT_EQ(Traces("driven"), 1);
    }
}

// Every tool's finish runs its drag item's step once, and the next tool
// follows, to the drive and the decoration view.
TEST_F(CarCareScene, TheToolsChainTheWholeWashAndRepair) {
    ASSERT_TRUE(game.Load("CarCare")) << game.Problems();
    Run(2.0f);
    for (int i = 0; i < 3; ++i) Touch(kWash + "Blower", kCar + "/Leaves/Leaf" + std::to_string(i));
    // A leaf that was already blown is touched again, after the last one, and must not disturb the
    // finish.
    Touch(kWash + "Blower", kCar + "/Leaves/Leaf0");
    Run(0.5f);
    EXPECT_EQ(ToolState(kWash + "Blower"), DragItemBase::State::Finishing);
    // Gives the finished tool time to leave and the next one time to be marked; the same pause
    // follows the other wash tools.
    Run(3.0f);
    EXPECT_TRUE(MarkedDrag(kWash + "Spray", kCar + "/Drops/Drop1"));
    // Each of the three drops gets two touches, six in all, spaced 0.15 s apart.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k) {
            Touch(kWash + "Spray", kCar + "/Drops/Drop" + std::to_string(i));
            Run(0.15f);
        }
    Run(3.0f);
    for (int i = 0; i < 2; ++i) {
        Touch(kWash + "Sponge", kCar + "/Soap/Spot" + std::to_string(i));
        // The sponge works on a spot for some time after the contact, so each spot gets 6.1 s
        // before the next.
        Run(6.1f);
    }
    Run(3.0f);
    // The hose aims at the very spots the sponge has just soaped, so they must outlast the
    // sponge's turn.
    EXPECT_TRUE(MarkedDrag(kWash + "Hose", kCar + "/Soap/Spot0"));
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 5; ++k) {
            Touch(kWash + "Hose", kCar + "/Soap/Spot" + std::to_string(i));
            Run(0.15f);
        }
    // The hose has two kinds of target and is finished only after the soap spots, with five
    // touches each, and the mud, with six.
    for (int k = 0; k < 6; ++k) {
        Touch(kWash + "Hose", kCar + "/Mud/Mud0");
        Run(0.15f);
    }
    Run(3.0f);
    Touch(kWash + "Remover", kCar + "/PaintStains/Stain0");
    Run(9.5f);
    EXPECT_TRUE(MarkedDrag(kWash + "Towel", kCar + "/PaintStains/Stain0"));
    // The towel also has two jobs: a short rest of five contact steps on the treated stain, then
    // 4.5 s on each of the drops left by the spray.
    Rest(kWash + "Towel", kCar + "/PaintStains/Stain0", 0.1f);
    for (int i = 0; i < 3; ++i) Rest(kWash + "Towel", kCar + "/Drops/Drop" + std::to_string(i), 4.5f);
    Run(0.3f);
    // Checked before the long pause, so a tool that did not finish is named here and not noticed
    // as a missing repair step later.
    for (const char* tool : {"Blower", "Spray", "Sponge", "Hose", "Remover", "Towel"})
        EXPECT_TRUE(Find(kWash + tool)->GetComponent<CarTool>()->Finished()) << tool;
    Run(3.0f);
    EXPECT_TRUE(Traced("washed"));
    EXPECT_TRUE(Traced("repair"));
    EXPECT_FALSE(Find(kCar + "/Leaves")->ActiveSelf());
    EXPECT_TRUE(Find(kCar + "/Cracks")->ActiveSelf());
    Run(1.5f);
    Touch(kRepair + "Welder", kCar + "/Cracks/Crack0");
    Run(9.5f);
    Touch(kRepair + "PaintCan", kCar + "/Scratches/Scratch0");
    Run(9.5f);
    // The panel shows once the scratch is painted and closes again after the wire reaches its
    // socket, so the wire can only be used in between.
    EXPECT_TRUE(Find(kCar + "/Panel")->ActiveInHierarchy());
    Touch(kRepair + "Wire", kCar + "/Panel/Socket");
    Run(2.0f);
    EXPECT_FALSE(Find(kCar + "/Panel")->ActiveSelf());
    Run(1.5f);
    Touch(kRepair + "Drill", kCar + "/Lamp");
    Run(3.5f);
    for (int i = 0; i < 2; ++i) {
        Touch(kRepair + "Pump", kCar + "/Tyres/Tyre" + std::to_string(i));
        Run(6.1f);
    }
    Run(3.0f);
    // The cap is tapped first and becomes the nozzle's target afterwards, so it has to be opened
    // before fuelling.
    EXPECT_TRUE(MarkedTap(kCar + "/Cap"));
    Find(kCar + "/Cap")->GetComponent<NapXang>()->OnPointerDown({});
    Run(2.0f);
    Touch(kRepair + "Nozzle", kCar + "/Cap");
    Run(3.5f);
    EXPECT_TRUE(MarkedTap(kCar + "/Key"));
    Find(kCar + "/Key")->GetComponent<NoMay>()->OnPointerDown({});
    Run(5.2f);
    EXPECT_EQ(Traces("driven"), 1);
    EXPECT_TRUE(Find(kCar + "/Run")->ActiveSelf());
    EXPECT_TRUE(MarkedTap("Wash/DecoButton"));
    // Nothing presses the marked button: the view has to change by its own timer.
    Run(3.0f);
    EXPECT_TRUE(Traced("decorate"));
    EXPECT_FALSE(Find("Wash")->ActiveSelf());
    EXPECT_TRUE(Find("DecoXe")->ActiveSelf());
    EXPECT_NE(DecoreXeMananger::instance.Get(), nullptr);
}

// Adds the decoration view to the car scene: Open loads the scene, skips the wash and keeps the
// view's manager, while Shown and Worn read back what is visible.
class CarDecoration : public CarCareScene {
protected:
    DecoreXeMananger* deco = nullptr;
    bool Open() {
        if (!game.Load("CarCare")) return false;
        Run(0.1f);
        RuaXeManager::Get()->SwapToDecore();
        Run(0.1f);
        // Taken again at each Open, because loading the scene anew makes the earlier pointer
        // useless.
        deco = DecoreXeMananger::instance.Get();
        return deco != nullptr;
    }
    // The sub-menus that show, by index.
    std::vector<int> Shown() {
        // Returns a list and not one index, so that a test sees both faults a switch could leave:
        // no panel, or two at once.
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            if (Find("DecoXe/Canvas/Panels/Panel" + std::to_string(i))->ActiveSelf()) out.push_back(i);
        return out;
    }
    int Worn(const std::string& group) {
        auto* g = Find(group)->GetComponent<GroupItemController>();
        // -1 means no item shows and -2 means more than one does. With items 0 and 2 showing, the
        // result goes from -1 to 0 and then to -2, where it stays.
        int worn = -1;
        for (size_t i = 0; i < g->listItem.size(); ++i)
            if (g->listItem[i]->ActiveSelf()) worn = worn == -1 ? int(i) : -2;
        return worn;
    }
};

TEST_F(CarDecoration, TheEntryShowsSubMenuZeroAndIgnoresEarlyPresses) {
    ASSERT_TRUE(Open()) << game.Problems();
    deco->MainItemClick(1);
    EXPECT_EQ(deco->curMainItemID, 0) << "a press while the menu comes in is ignored";
    // The menu is still empty about 2.3 s after the swap and shows its first panel by about 2.7 s.
    Run(2.2f);
    EXPECT_EQ(Shown(), std::vector<int>{});
    Run(0.4f);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_EQ(game.sounds.Count("car_cheer@Loa1"), 0);
    deco->MainItemClick(0);
    EXPECT_EQ(game.sounds.Count("car_cheer@Loa1"), 0) << "the shown category: no slide, no sound";
    Run(1);
    EXPECT_EQ(Shown(), std::vector<int>{0});
}

// A quick 0 -> 1 -> 0 used to leave sub-menu 0 hidden by the end of its own
// slide out, and nothing shown.
TEST_F(CarDecoration, QuickSwitchesLeaveExactlyOneSubMenuShown) {
    // The orders cover going straight back, going round by a third panel, switching to and fro
    // twice, and pressing the same category twice in a row.
    const std::vector<std::vector<int>> presses = {{1, 0}, {1, 2, 1}, {2, 0, 2, 0}, {1, 1, 0}};
    for (const auto& order : presses) {
        ASSERT_TRUE(Open()) << game.Problems();
        // Longer than the menu takes to come in, since presses before that are ignored.
        Run(3.2f);
        for (int id : order) {
            deco->MainItemClick(id);
            // Only 0.1 s between presses, so that a new one can arrive while the panels of the
            // last are still sliding.
            Run(0.1f);
        }
        Run(1.0f);
        // The last press decides: after 1, 2, 1 only panel 1 may show.
        EXPECT_EQ(Shown(), std::vector<int>{order.back()}) << "after " << order.size() << " presses";
        EXPECT_EQ(deco->curMainItemID, order.back());
    }
}

TEST_F(CarDecoration, AChoiceDressesBothCarsAndIsStored) {
    ASSERT_TRUE(Open()) << game.Problems();
    Run(3.2f);
    Find("DecoXe/Car/Shell/Paint")->GetComponent<GroupItemController>()->ChangleItem(3);
    EXPECT_EQ(engine::Prefs().GetInt("GroupItem_CarPaint", -1), 3);
    EXPECT_EQ(Worn("DecoXe/Car/Shell/Paint"), 3);
    // A new load builds the car again, so the choice can only come back from the stored value. The
    // scene's own paint is item 1, which makes item 3 a clear sign.
    ASSERT_TRUE(game.Load("CarCare")) << game.Problems();
    Run(0.1f);
    EXPECT_EQ(Worn("Wash/Car/Shell/Paint"), 3) << "the wash shows the car as decorated";
}

TEST_F(CarDecoration, StoredValuesThatCannotBeReadLeaveTheCarAsTheSceneMadeIt) {
    // Three kinds of bad value, stored before the scene loads because the groups read them then:
    // text in place of a number, an index past the end and a negative one.
    engine::Prefs().SetString("GroupItem_CarPaint", "sparkly");
    engine::Prefs().SetInt("GroupItem_CarWheels", 42);
    engine::Prefs().SetInt("GroupItem_CarSticker", -3);
    ASSERT_TRUE(Open()) << game.Problems();
    Run(0.1f);
    // Item 1 is the paint the scene itself sets, so the unreadable text changed nothing.
    EXPECT_EQ(Worn("Wash/Car/Shell/Paint"), 1);
    EXPECT_TRUE(logs.Contains("GroupItem_CarPaint does not hold a number"));
    EXPECT_EQ(Worn("Wash/Car/WheelFront"), 3) << "past the last: the last";
    // Here -1 is Worn's answer for no sticker showing, not a corrected form of the stored -3.
    EXPECT_EQ(Worn("Wash/Car/Shell/Sticker"), -1);
    // The fallback of -1 would show if the key had been removed, so 42 proves that it is still
    // there unchanged.
    EXPECT_EQ(engine::Prefs().GetInt("GroupItem_CarWheels", -1), 42) << "not rewritten by showing it";
}

} // namespace

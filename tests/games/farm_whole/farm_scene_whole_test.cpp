// The farm's real content, whole: the templates of the pests, the harvest
// and the shop check clean with the rest of the repository's content, and
// FarmScene plays from bare soil to three served customers, then opens on
// the next launch with the stored shop.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/register_types.h"
#include "app/script/script.h"
#include "app/script/script_host.h"
#include "app/script/script_runner.h"
#include "games/farm/store/store_item.h"
#include "games/farm/store/store_text.h"
#include "platform/core/scene_file_check.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/headless_target.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "shell/con_troller_sound.h"
#include "tests/games/farm_whole/farm_watch.h"
#include "tests/games/farm_whole/second_half_play.h"
#include "tests/support/game_scene.h"
#include "toolkit/next_touch.h"

namespace farmtest {
namespace {

using com::wrenlet::mirel::farm::FarmData;
using com::wrenlet::mirel::farm::StoreData;
using com::wrenlet::mirel::farm::StoreText;


TEST(FarmContentSecondHalf, TheRepositorysContentChecksCleanWithTheSecondHalfsTypes) {
    mirel::RegisterAllTypes();
    const engine::ContentCheck check = engine::CheckContentFolder(testsupport::SourceDir() + "/content");
    // The farm's content, where the second half's files are (other folders
    // answer to their own tests).
    std::string problems;
    for (auto& p : check.problems)
        if (p.file.starts_with("games/farm/")) problems += p.Text() + "\n";
    EXPECT_EQ(problems, "");
    EXPECT_GT(check.templateFiles, 20);
}

class FarmSceneWhole : public SecondHalfPlay {
protected:
    // The farm's content and every type of the program, as the app loads them.
    std::unique_ptr<testsupport::LabelScenes> scenes = std::make_unique<testsupport::LabelScenes>(world, "farm");

    // Loads FarmScene into w (the fixture's world or the next launch's).
    bool Load(engine::World& w) {
        if (&w != &world) scenes = std::make_unique<testsupport::LabelScenes>(w, "farm");
        return scenes->Load("FarmScene");
    }
    std::string Problems() const { return scenes->Problems(); }
    // Saves the frame under the build folder when ctest names it, to look at.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("MIREL_BINARY_DIR");
        if (!dir) return;
        const std::string folder = std::string(dir) + "/farm-shots";
        std::filesystem::create_directories(folder);
        engine::HeadlessTarget target;
        renderer.Render(world, target);
        target.SaveScreenshot(folder + "/" + name + ".png");
    }
    engine::Renderer renderer;
};

TEST_F(FarmSceneWhole, PlaysFromBareSoilToTheShopAndOpensItAgain) {
    FarmWatch& watch = FarmWatch::On(world);
    ASSERT_TRUE(Load(world)) << Problems();
    EXPECT_EQ(Problems(), "");
    FarmParts p = PartsOf(*FarmManager::Instance());
    PestStages* pests = PestStages::Instance();
    HarvestStage* harvest = HarvestStage::Instance();
    StoreManager* shop = world.FindObjectOfType<StoreManager>(true);
    OpenStore* button = world.FindObjectOfType<OpenStore>(true);
    ASSERT_NE(pests, nullptr);
    ASSERT_NE(harvest, nullptr);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(p.farm->goToStore.Get(), &button->GetObject());
    EXPECT_EQ(harvest->gios.size(), 3u);
    EXPECT_EQ(shop->storeItems.size(), 10u);
    EXPECT_FALSE(shop->GetObject().IsChildOf(&p.farm->GetObject()));

    for (int stage = 1; stage <= 10; ++stage) {
        ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(stage); }, 30)) << "stage " << stage << " never opened";
        ASSERT_TRUE(PlayStage(p, stage)) << "stage " << stage;
    }
    ASSERT_TRUE(RunUntil([&] { return pests->nhipBatSau->itemDrag->IsActiveAndEnabled(); }, 40));
    Run(1);
    Shot("stage11_caterpillars");
    ASSERT_TRUE(PlayPests(*pests, [&](int stage) {
        Run(1);
        Shot(stage == 12 ? "stage12_butterflies" : "stage13_birds");
    }));
    Run(2);
    Shot("stage13_scarecrow");
    std::map<int, int> harvested;
    ASSERT_TRUE(RunUntil([&] { return p.plots.back().harvest->activedCollider2D->IsLive(); }, 40));
    Shot("stage14_harvest");
    ASSERT_TRUE(PlayHarvest(p, *harvest, harvested));
    Run(0.6f);
    Shot("stage14_baskets");
    for (auto& [id, n] : harvested) EXPECT_EQ(p.farm->harvestList[id].amount, n);
    ASSERT_TRUE(RunUntil([&] { return button->GetObject().ActiveInHierarchy(); }, 25));
    Shot("stage14_done");
    Sales sales;
    ASSERT_TRUE(PlayShop(*button, *shop, 3, sales, [&](const char* moment) { Shot(std::string("shop_") + moment); }));
    EXPECT_FALSE(p.farm->GetObject().ActiveSelf());
    EXPECT_EQ(logs.CountAt(engine::LogLevel::Error), 0);
    // What a child saw all along: one hint hand at a time, each on something that
    // would react now, nothing too small to touch, and every sound the farm asked for.
    EXPECT_EQ(watch.HandFaults(), "");
    EXPECT_EQ(watch.StaleHandFaults(), "");
    EXPECT_EQ(watch.SizeFaults(), "");
    EXPECT_FALSE(logs.Contains("ConTrollerSound: no clip"));

    std::vector<int> expected(10, 5);
    for (auto& [id, n] : harvested) expected[id] += n;
    const std::string document = engine::Prefs().GetString(StoreData::kKey);
    FarmData stored;
    std::string why;
    ASSERT_EQ(StoreData::Read(document, 10, stored, why), StoreData::ReadResult::Ok) << why;
    EXPECT_EQ(stored.coin, 100 + sales.coins);
    EXPECT_GT(sales.coins, 0);
    for (size_t i = 0; i < 10; ++i) EXPECT_LE(stored.foods[i].amount, expected[i] - sales.sold[i]) << i;

    // The next launch: the scene again, straight into its shop.
    engine::World next;
    next.CreateScene("Host");
    ASSERT_TRUE(Load(next)) << Problems();
    StoreManager* again = next.FindObjectOfType<StoreManager>(true);
    ASSERT_NE(again, nullptr);
    again->GetObject().SetActive(true);
    for (int i = 0; i < 180; ++i) next.Step(kFrame);
    ASSERT_TRUE(again->loaded);
    EXPECT_EQ(StoreData::Write(again->farmData), document);
    EXPECT_EQ(StoreText::Get(again->coinText.Get()), StoreText::Count(stored.coin));
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(StoreText::Get(again->storeItems[i]->Label()), StoreText::Count(stored.foods[i].amount)) << i;
}

// Every stage's opening and closing on FarmScene's own content, from the
// farm's pacing: how long after a stage opens its first touch becomes
// possible (the guide's interlude, the tools sliding in), and how long after
// the stage's end the praise comes and the next stage opens.
TEST_F(FarmSceneWhole, EveryStageOpensAndClosesOnTheFarmsTimes) {
    FarmWatch& watch = FarmWatch::On(world);
    ASSERT_TRUE(Load(world)) << Problems();
    FarmParts p = PartsOf(*FarmManager::Instance());
    PestStages* pests = PestStages::Instance();
    HarvestStage* harvest = HarvestStage::Instance();
    OpenStore* button = world.FindObjectOfType<OpenStore>(true);
    ASSERT_TRUE(pests && harvest && button);
    for (int stage = 1; stage <= 10; ++stage) {
        ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(stage); }, 30)) << "stage " << stage;
        ASSERT_TRUE(PlayStage(p, stage)) << "stage " << stage;
    }
    ASSERT_TRUE(PlayPests(*pests));
    std::map<int, int> harvested;
    ASSERT_TRUE(PlayHarvest(p, *harvest, harvested));
    ASSERT_TRUE(RunUntil([&] { return button->GetObject().ActiveInHierarchy(); }, 25));
    Frames(2);

    auto opened = [&](int n) { return watch.At(StageLabel(FarmStage(n))); };
    auto done = [&](int n) { return watch.At("stage " + std::to_string(n) + " done"); };
    // The praise: the guide's talk on the second player, after the stage's end.
    auto praiseAfter = [&](double t) {
        for (size_t i = 0; i < soundLog.sounds.size(); ++i)
            if (soundLog.times[i] >= t && soundLog.sounds[i].starts_with("farm_talk") && soundLog.sounds[i].ends_with("@Loa2"))
                return soundLog.times[i];
        return -1.0;
    };
    constexpr double kAtOnce = 0, kNone = -1;
    const struct {
        int stage;
        double firstTouch; // after the stage opened
        double praise;     // after its end (kNone: no praise)
        double next;       // the next stage opens, after its end
    } table[] = {
        {1, 8.5, 3.5, 4.5},   // interlude 1 s + 7 s, the bin slides in 0.5 s
        {2, 8.0, kNone, 1.0}, // interlude 0.5 s + 7 s, the scarecrow slides in 0.5 s
        {3, 0.5, 2.0, 3.0},   // the pump slides in
        {4, 1.0, 3.0, 4.0},   // the rake comes in over 1 s
        {5, 8.5, 2.0, 3.0},   // interlude, then the spade slides in
        {6, kAtOnce, 2.0, 3.0}, // the bubbles at once
        {7, 0.5, 2.0, 3.0},
        {8, 1.0, 2.0, 3.0},   // the can comes in over 1 s
        {9, 0.5, 2.0, 3.0},
        {10, 0.5, 2.0, 3.0},
        {11, 2.5, 3.5, 4.5},  // the swarm at 0.5 s, the jar at 1 s, the tweezers at 1.5 s, in over 1 s
        {12, 2.0, 4.0, 5.0},  // the net at 1 s, in over 1 s
        {13, 3.0, 12.0, 13.0}, // birds at 1 s, the scarecrow at 2 s, draggable at 3 s; they leave in halves
        {14, 13.8, kNone, kNone}, // interlude, three baskets, 3 s, the first tree shows its fruit 1 s after arming
    };
    constexpr double eps = 0.06;
    for (const auto& row : table) {
        SCOPED_TRACE("stage " + std::to_string(row.stage));
        ASSERT_GE(opened(row.stage), 0);
        ASSERT_GE(done(row.stage), 0);
        EXPECT_NEAR(watch.FirstTouch(row.stage) - opened(row.stage), row.firstTouch, eps) << "first touch";
        if (row.praise != kNone) {
            EXPECT_NEAR(praiseAfter(done(row.stage)) - done(row.stage), row.praise, eps) << "praise";
        }
        if (row.stage < 14) {
            if (row.praise == kNone) {
                EXPECT_GT(praiseAfter(done(row.stage)), opened(row.stage + 1)) << "no praise of its own";
            }
            EXPECT_NEAR(opened(row.stage + 1) - done(row.stage), row.next, eps) << "next stage";
        }
    }
    // The farm's end: the decorations, the guide, and 8.5 s after the last tree the shop button.
    EXPECT_NEAR(watch.ShopButton() - done(14), 8.5, eps);
}

// The scenario's farm, played here on FarmScene without the app, so a
// script that no longer fits the farm shows up in the farm's own tests.
class SceneHost : public mirel::ScriptHost {
public:
    explicit SceneHost(engine::World& w) : world(w) {}
    void Frame() override { world.Step(1.0f / 60.0f); }
    float FrameSeconds() const override { return 1.0f / 60.0f; }
    engine::Object* Find(const std::string& path) {
        const size_t colon = path.find(':');
        if (colon == std::string::npos) return world.FindIncludingInactive(path);
        engine::Scene* s = world.FindScene(path.substr(0, colon));
        return s ? s->Find(path.substr(colon + 1)) : nullptr;
    }
    bool ObjectPoint(const std::string& path, engine::Vec2& at) override {
        engine::Object* o = Find(path);
        if (!o || !o->ActiveInHierarchy()) return false;
        at = o->Position().XY();
        return true;
    }
    void PointerDown(engine::Vec2 at) override { engine::InputSystem::Of(world).InjectPointerDownAt(at); }
    void PointerMove(engine::Vec2 at) override { engine::InputSystem::Of(world).InjectPointerMoveAt(at); }
    void PointerUp(engine::Vec2 at) override { engine::InputSystem::Of(world).InjectPointerUpAt(at); }
    void Key(const std::string& name) override { engine::InputSystem::Of(world).InjectKeyDown(name); }
    std::string ActiveSceneName() override { return world.ActiveScene() ? world.ActiveScene()->Name() : ""; }
    bool ObjectActive(const std::string& path) override {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    bool ObjectExists(const std::string& path) override { return Find(path) != nullptr; }
    bool ObjectMarked(const std::string& path) override {
        engine::Object* o = Find(path);
        for (const toolkit::ReadyTouch& t : toolkit::NextTouch::Ready(world))
            if (o && t.item == o) return true;
        return false;
    }
    bool ObjectHinted(const std::string& path) override {
        engine::Object* o = Find(path);
        auto hint = toolkit::NextTouch::Hinted(world);
        return o && hint && hint->item == o;
    }
    bool PrefText(const std::string& key, std::string& value) override {
        if (!engine::Prefs().HasKey(key)) return false;
        value = engine::Prefs().GetString(key);
        return true;
    }
    bool Screenshot(const std::string&, std::string&) override { return true; }
    void Relaunch() override {}
    void Focus(bool) override {}

private:
    engine::World& world;
};

// The part of the scenario between its farm markers, first visit.
std::string ScenarioFarm() {
    std::ifstream in(testsupport::SourceDir() + "/tests/scenarios/farm_whole.play");
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const size_t from = text.find("# ---- the farm");
    const size_t to = text.find("# ---- end of the farm", from);
    return from == std::string::npos || to == std::string::npos ? std::string() : text.substr(from, to - from);
}

TEST_F(FarmSceneWhole, TheScenariosFarmPlaysOnIt) {
    const std::string farm = ScenarioFarm();
    ASSERT_FALSE(farm.empty());
    mirel::Script script;
    std::string error;
    ASSERT_TRUE(mirel::ParseScript(farm, script, error)) << error;
    SceneHost host(world);
    mirel::ScriptRunner runner(host); // listening before the farm's first frame
    ASSERT_TRUE(Load(world)) << Problems();
    EXPECT_TRUE(runner.Run(script)) << runner.Failure();
    FarmData stored;
    std::string why;
    ASSERT_EQ(StoreData::Read(engine::Prefs().GetString(StoreData::kKey), 10, stored, why), StoreData::ReadResult::Ok) << why;
    EXPECT_GT(stored.coin, 100);
    EXPECT_TRUE(logs.Contains("Sll feedback"));
}

TEST_F(FarmSceneWhole, ABrokenStoredShopOpensAsAFreshOne) {
    engine::Prefs().SetString(StoreData::kKey, "{\"coin\":12,\"foods\":[{\"id\":0,\"amount\":-1}]}");
    ASSERT_TRUE(Load(world)) << Problems();
    StoreManager* shop = world.FindObjectOfType<StoreManager>(true);
    ASSERT_NE(shop, nullptr);
    shop->GetObject().SetActive(true);
    Run(3);
    ASSERT_TRUE(shop->loaded);
    EXPECT_EQ(shop->farmData, StoreData::Fresh());
    EXPECT_EQ(engine::Prefs().GetString(StoreData::kKey), StoreManager::PrintData());
    EXPECT_TRUE(logs.Contains("replaced by the default"));
}

} // namespace
} // namespace farmtest

// The farm's real content with the second half in it: the templates of the
// pests, the harvest and the shop check clean with the rest of the
// repository's content, and FarmScene with them added (as below) plays from
// bare soil to three served customers, then opens on the next launch with
// the stored shop.
//
// What FarmScene needs for the second half (SecondHalfScene below):
//   - under the "Farm" object: {"template": "PestStages", "name": "Pests"}
//     and {"template": "HarvestBaskets", "name": "Harvest"};
//   - at the root, outside "Farm": {"template": "StoreShop", "name": "Store"};
//   - on the FarmManager: "itemPB": "HarvestProduce", "goToStore": "Store/GoToStore",
//     "collectifyList": ["Farm/Harvest/Rainbow", "Farm/Harvest/Sunflowers", "Farm/Harvest/Butterflies"];
//   - on the EffectHelper: "_nhipEffect": "PestSnap", "_votEffect": "PestNetCatch",
//     "_bunhinFx": "PestScarecrowPuff".
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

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
#include "tests/games/farm_whole/second_half_play.h"
#include "tests/support/game_scene.h"
#include "toolkit/next_touch.h"

namespace farmtest {
namespace {

using com::wrenlet::mirel::farm::FarmData;
using com::wrenlet::mirel::farm::StoreData;
using com::wrenlet::mirel::farm::StoreText;
using Json = nlohmann::json;

// FarmScene with the second half's objects added.
std::string SecondHalfScene(const std::string& text) {
    Json doc = Json::parse(text, nullptr, true, true);
    for (const Json& root : doc["objects"])
        if (root.value("name", "") == "Store") return text; // the scene holds the second half already
    for (Json& root : doc["objects"]) {
        const std::string name = root.value("name", "");
        if (name == "Farm") {
            for (Json& c : root["components"])
                if (c["type"] == "FarmManager") {
                    c["itemPB"] = "HarvestProduce";
                    c["goToStore"] = "Store/GoToStore";
                    c["collectifyList"] = {"Farm/Harvest/Rainbow", "Farm/Harvest/Sunflowers", "Farm/Harvest/Butterflies"};
                }
            root["children"].push_back({{"template", "PestStages"}, {"name", "Pests"}});
            root["children"].push_back({{"template", "HarvestBaskets"}, {"name", "Harvest"}});
        } else if (name == "Effects") {
            for (Json& c : root["components"])
                if (c["type"] == "EffectHelper") {
                    c["_nhipEffect"] = "PestSnap";
                    c["_votEffect"] = "PestNetCatch";
                    c["_bunhinFx"] = "PestScarecrowPuff";
                }
        }
    }
    doc["objects"].push_back({{"template", "StoreShop"}, {"name", "Store"}});
    return doc.dump(2);
}

// The farm's content and every type of the program, as the app loads them,
// with FarmScene replaced.
class FarmScenes : public testsupport::LabelScenes {
public:
    explicit FarmScenes(engine::World& world) : LabelScenes(world, "farm") {
        std::string text, error;
        if (files.Read("scenes/FarmScene.json", text, error)) files.Put("scenes/FarmScene.json", SecondHalfScene(text));
    }
};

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
    std::unique_ptr<FarmScenes> scenes = std::make_unique<FarmScenes>(world);

    // Loads FarmScene into w (the fixture's world or the next launch's).
    bool Load(engine::World& w) {
        if (&w != &world) scenes = std::make_unique<FarmScenes>(w);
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

// The scenario's farm, played here on FarmScene with the second half, so the
// script is known good before the program's scene holds it.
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

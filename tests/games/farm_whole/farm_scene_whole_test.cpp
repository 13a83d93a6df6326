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

#include "app/register_types.h"
#include "games/farm/harvest/register_farm_harvest_types.h"
#include "games/farm/pests/register_farm_pests_types.h"
#include "games/farm/store/register_farm_store_types.h"
#include "games/farm/store/store_item.h"
#include "games/farm/store/store_text.h"
#include "platform/anim/animation_system.h"
#include "platform/core/file_source.h"
#include "platform/core/memory_source.h"
#include "platform/core/scene_file.h"
#include "platform/core/scene_file_check.h"
#include "platform/core/template_library.h"
#include "platform/prefs/prefs.h"
#include "platform/render/headless_target.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "tests/games/farm_whole/second_half_play.h"

namespace farmtest {
namespace {

using com::wrenlet::mirel::farm::FarmData;
using com::wrenlet::mirel::farm::StoreData;
using com::wrenlet::mirel::farm::StoreText;
using Json = nlohmann::json;

std::string SourceRoot() {
    const char* dir = std::getenv("MIREL_SOURCE_DIR");
    return dir ? dir : ".";
}

void RegisterEveryType() {
    mirel::RegisterAllTypes();
    com::wrenlet::mirel::farm::RegisterFarmPestsTypes();
    com::wrenlet::mirel::farm::RegisterFarmHarvestTypes();
    com::wrenlet::mirel::farm::RegisterFarmStoreTypes();
}

// FarmScene with the second half's objects added.
std::string SecondHalfScene(const std::string& text) {
    Json doc = Json::parse(text, nullptr, true, true);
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

// The farm's content over the shared content, as the content system serves
// them to the farm's scene, with FarmScene replaced.
class FarmContent : public engine::FileSource {
public:
    FarmContent() : farm(SourceRoot() + "/content/games/farm"), common(SourceRoot() + "/content/common") {
        std::string text, error;
        if (farm.Read("scenes/FarmScene.json", text, error)) override_.Put("scenes/FarmScene.json", SecondHalfScene(text));
    }
    bool Read(const std::string& path, std::string& bytes, std::string& error) const override {
        if (override_.Exists(path)) return override_.Read(path, bytes, error);
        if (farm.Exists(path)) return farm.Read(path, bytes, error);
        return common.Read(path, bytes, error);
    }
    bool Exists(const std::string& path) const override {
        return override_.Exists(path) || farm.Exists(path) || common.Exists(path);
    }

private:
    engine::FolderSource farm, common;
    engine::MemorySource override_;
};

TEST(FarmContentSecondHalf, TheRepositorysContentChecksCleanWithTheSecondHalfsTypes) {
    RegisterEveryType();
    const engine::ContentCheck check = engine::CheckContentFolder(SourceRoot() + "/content");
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
    FarmContent files;
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::SceneFileLoader> loader;

    FarmSceneWhole() {
        RegisterEveryType();
        engine::AnimationSystem::Of(world).Library().SetFileSource(&files);
        engine::RenderSystem::Of(world);
    }
    bool Load(engine::World& w) {
        templates = std::make_unique<engine::TemplateLibrary>(files);
        loader = std::make_unique<engine::SceneFileLoader>(files, *templates);
        w.SetSceneLoader(loader.get());
        auto op = w.LoadScene("FarmScene");
        w.Step(kFrame);
        return op->status == engine::LoadStatus::Succeeded;
    }
    std::string Problems() const {
        std::string all;
        for (auto& p : loader->Problems()) all += p.Text() + "\n";
        return all;
    }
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
    engine::AnimationSystem::Of(next).Library().SetFileSource(&files);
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

// The farm's content: the FarmScene file and its templates load without a
// problem, a child can play its ten stages on it, and broken scene data
// loads what it can and never brings the farm down.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/anim/skeleton.h"
#include "platform/render/headless_target.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/renderer.h"
#include "tests/games/farm/farm_fixture.h"
#include "tests/support/game_scene.h"
#include "tests/support/text_edit.h"

namespace farmtest {
namespace {

namespace fs = std::filesystem;

class FarmScene : public FarmTest {
protected:
    // The farm's content and every type of the program, as the app loads it.
    testsupport::LabelScenes scenes{world, "farm"};
    testsupport::LabelContent& files = scenes.files;

    // Loads the scene (replacing the fixture's empty one); false when it cannot.
    bool Load() { return scenes.Load("FarmScene"); }
    std::string Problems() const { return scenes.Problems(); }
    // Saves the frame when MIREL_BINARY_DIR is known (ctest sets it).
    void Shot(const std::string& name) {
        const char* dir = std::getenv("MIREL_BINARY_DIR");
        if (!dir) return;
        const fs::path folder = fs::path(dir) / "farm-shots";
        fs::create_directories(folder);
        engine::HeadlessTarget target;
        renderer.Render(world, target);
        target.SaveScreenshot((folder / (name + ".png")).string());
    }
    engine::Renderer renderer;
};

TEST_F(FarmScene, LoadsWithoutAProblemAndEveryPartIsThere) {
    ASSERT_TRUE(Load()) << Problems();
    EXPECT_EQ(Problems(), "");
    FarmManager* farm = FarmManager::Instance();
    ASSERT_NE(farm, nullptr);
    FarmParts p = PartsOf(*farm);
    EXPECT_NE(p.guide, nullptr);
    EXPECT_NE(p.bin, nullptr);
    EXPECT_EQ(p.rubbish.size(), 6u);
    EXPECT_EQ(std::count(p.rubbish.begin(), p.rubbish.end(), nullptr), 0);
    EXPECT_GE(p.bin->hands.size(), p.rubbish.size() + 1) << "a hint for the opening and one per piece";
    for (auto* part : std::initializer_list<engine::Component*>{p.scarecrowSpot, p.scarecrow, p.pumpSpot, p.pump, p.rake, p.soil,
                                                                  p.spade, p.coverSpade, p.can, p.sun, p.bag, p.effects})
        EXPECT_NE(part, nullptr);
    EXPECT_EQ(p.plots.size(), 4u);
    EXPECT_EQ(p.packets.size(), 3u);
    EXPECT_EQ(farm->treesList.size(), 3u);
    EXPECT_EQ(farm->iconList.size(), farm->treesList.size());
    EXPECT_EQ(farm->harvestList.size(), farm->treesList.size());
    for (size_t i = 0; i < farm->harvestList.size(); ++i) EXPECT_EQ(farm->harvestList[i].id, int(i));
    for (auto* packet : p.packets) EXPECT_LT(size_t(packet->idSeed), farm->treesList.size());
    // every tree has the nine animations the plots play
    for (auto& tpl : farm->treesList) {
        engine::Object* copy = world.Instantiate(*tpl);
        Tree* tree = copy->GetComponentInChildren<Tree>(true);
        ASSERT_NE(tree, nullptr) << tpl->Name();
        auto* skeleton = tree->skeleton->GetComponent<engine::Skeleton>();
        ASSERT_NE(skeleton, nullptr);
        for (const char* a : {"lv1_start", "lv1_idle", "lv2_start", "lv2_idle", "lv3_start", "lv3_idle", "lv4_start", "lv4_idle", "thuhoach"})
            EXPECT_TRUE(skeleton->HasAnimation(a)) << tpl->Name() << " " << a;
        world.Destroy(copy);
    }
    for (auto& plot : p.plots) {
        EXPECT_EQ(&plot.dig->area->GetObject(), &plot.dig->GetObject()) << plot.plot->GetObject().Path();
        EXPECT_EQ(plot.dig->GetObject().Parent(), &plot.plot->GetObject()) << plot.plot->GetObject().Path();
    }
    auto* guideSkeleton = p.guide->skeletonAnimation->GetComponent<engine::Skeleton>();
    ASSERT_NE(guideSkeleton, nullptr);
    EXPECT_TRUE(guideSkeleton->HasAnimation("idle"));
    EXPECT_TRUE(guideSkeleton->HasAnimation("idle2"));
}

TEST_F(FarmScene, AChildPlaysTheTenStages) {
    ASSERT_TRUE(Load()) << Problems();
    FarmParts p = PartsOf(*FarmManager::Instance());
    const char* names[] = {"", "rubbish", "scarecrow", "pump", "raking", "digging", "sowing", "covering", "watering", "sunshine", "fertilising"};
    onReady = [&](int stage) {
        Run(1.2f); // the pulse and the hints are under way
        Shot("stage" + std::string(stage < 10 ? "0" : "") + std::to_string(stage) + "_" + names[stage]);
    };
    Run(3);
    Shot("stage00_guide");
    for (int stage = 1; stage <= 10; ++stage) {
        ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(stage); }, 30)) << "stage " << stage << " never opened";
        ASSERT_TRUE(PlayStage(p, stage)) << "stage " << stage;
        ASSERT_TRUE(RunUntil([&] { return p.farm->StageClosed(stage); }, 30)) << "stage " << stage << " never closed";
    }
    ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(11); }, 30));
    Run(3);
    Shot("stage11_grown");
    for (int stage = 1; stage <= 10; ++stage) EXPECT_EQ(p.farm->StageOpenCount(stage), 1);
    for (auto& plot : p.plots) EXPECT_EQ(plot.plot->GetTreeActived()->curState, TreeState::Level3);
    EXPECT_EQ(logs.CountAt(engine::LogLevel::Error), 0);
}

// The scene's hearts are particles: they take the order a stage asks for
// (4 at the bin, 5 at the spots) as sprites would.
TEST_F(FarmScene, TheHeartsTakeTheOrderTheStageAsksFor) {
    ASSERT_TRUE(Load()) << Problems();
    EffectHelper* effects = EffectHelper::Instance();
    ASSERT_NE(effects, nullptr);
    for (int order : {4, 5}) {
        engine::Object* hearts = effects->ShowEffectTraiTim({0, 0, 0}, order);
        ASSERT_NE(hearts, nullptr);
        auto* emitter = hearts->GetComponentInChildren<engine::ParticleEmitter>(true);
        ASSERT_NE(emitter, nullptr) << "the scene's hearts are particles";
        EXPECT_EQ(emitter->sortingOrder, order);
    }
}

// Scene data that is broken in ways a hand edit could break it: each loads
// what it can, logs, and the farm keeps running without a crash.
TEST_F(FarmScene, BrokenSceneDataLoadsWhatItCanAndTheFarmRunsOn) {
    std::string text;
    std::string error;
    ASSERT_TRUE(files.Read("scenes/FarmScene.json", text, error)) << error;
    struct Edit { const char* from; const char* to; const char* expect; };
    const Edit edits[] = {
        {"\"thungRac\": \"Farm/Bin\"", "\"thungRac\": \"Farm/NoBin\"", "no object"},
        {"\"odatList\": [", "\"odatList\": [\"Farm/Plots/PlotX\", ", "no object"},
        {"{\"id\": 1, \"amount\": 0}", "{\"id\": \"one\", \"amount\": -2}", "FarmManager.harvestList"},
        {"\"treesList\": [", "\"treesList\": [\"FarmTreeMissing\", ", "FarmTreeMissing"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.from);
        std::string broken = text;
        ASSERT_TRUE(testsupport::ReplaceFirst(broken, e.from, e.to));
        files.Put("scenes/FarmScene.json", broken);
        ASSERT_TRUE(Load());
        EXPECT_NE(Problems().find(e.expect), std::string::npos) << Problems();
        ASSERT_NE(FarmManager::Instance(), nullptr);
        FarmManager& farm = *FarmManager::Instance();
        // the controller runs its first stage and copes with what is missing
        Run(9);
        EXPECT_TRUE(farm.StageOpened(1));
        for (int id : {-1, 0, 1, 2, 3, 99}) {
            (void)farm.GetTreeInList(id);
            (void)farm.GetIconFarmItem(id);
        }
    }
}

} // namespace
} // namespace farmtest

/*
 * Runs BuildPack on small source trees in temporary folders and checks what it leaves: the report,
 * the catalogue and the objects folder. The tests start from the shared sample sources, add or
 * spoil a few files, and pack them into an out folder beside src. The catalogue maps each path to
 * a hash, and the bytes lie under that hash in out/objects, so content is checked by going from
 * path to hash to file. The last test packs the repository's own content instead.
 */
#include "platform/content/pack_builder.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/net/sha256.h"
#include "tests/platform/content/content_fixture.h"

using namespace engine;
using namespace content_testing;

namespace {

// Both fragments must occur in the same problem. A path in one message and the fault in another do
// not count, since the reader needs them together.
bool AnyProblemMentions(const PackReport& r, const std::string& a, const std::string& b) {
    for (auto& p : r.problems)
        if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(PackBuilderTest, LabelsFollowTheFolderLayout) {
    TempFolder dir("pack");
    WriteSampleSources(dir.Path() / "src", 1000, 500);
    WriteFile(dir.Path() / "src/CMakeLists.txt", "not content");  // files at the top are not packed
    WriteFile(dir.Path() / "src/games/farm/.hidden", "editor state"); // nor hidden ones
    PackReport r = BuildPack((dir.Path() / "src").string(), (dir.Path() / "out").string());
    ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : r.problems[0]);
    const Catalogue& c = r.catalogue;

    // Still the six sample files: neither of the two written above has been added.
    EXPECT_EQ(c.files.size(), 6u);
    EXPECT_FALSE(c.files.count("CMakeLists.txt"));
    EXPECT_TRUE(c.labels.at("base").builtIn);
    EXPECT_FALSE(c.labels.at("farm").builtIn);
    EXPECT_EQ(c.labels.at("base").scenes, std::vector<std::string>{"home"});
    EXPECT_EQ(c.labels.at("farm").scenes, std::vector<std::string>{"FarmScene"});
    // The path starts below the label's folder: games/farm/scenes/FarmScene.json becomes
    // scenes/FarmScene.json. Files of different labels therefore share one set of paths and can
    // collide.
    EXPECT_EQ(c.scenes.at("FarmScene").file, "scenes/FarmScene.json");
    // A scene needs its own folder and the common files, nothing of other labels.
    EXPECT_EQ(c.scenes.at("FarmScene").needs,
              (std::vector<std::string>{"scenes/FarmScene.json", "sounds/moo.bin", "templates/Star.json"}));
    EXPECT_EQ(c.scenes.at("home").needs, (std::vector<std::string>{"scenes/home.json", "templates/Star.json"}));
    // These two labels repeat the whole pack, so their counts are the totals over the other
    // labels: 3 scenes and the same 6 files as the catalogue.
    for (const char* everything : {"offline", "Preload"}) {
        EXPECT_EQ(c.labels.at(everything).scenes.size(), 3u);
        EXPECT_EQ(c.labels.at(everything).files.size(), 6u);
    }

    // Objects are the files' bytes under their hashes, and the written catalogue reads back.
    for (auto& [path, f] : c.files) {
        std::string bytes = ReadFile(dir.Path() / "out/objects" / f.hash);
        EXPECT_EQ(Sha256::Of(bytes), f.hash) << path;
        EXPECT_EQ((long long)bytes.size(), f.size) << path;
    }
    std::string error;
    auto written = Catalogue::Parse(ReadFile(dir.Path() / "out/catalogue.json"), error);
    ASSERT_TRUE(written) << error;
    // Comparing the JSON of both checks in one step that what was written is what the report
    // holds.
    EXPECT_EQ(written->ToJson(), c.ToJson());
}

TEST(PackBuilderTest, GameManifestsAreGatheredIntoTheBuiltInActivityList) {
    TempFolder dir("pack");
    const auto src = dir.Path() / "src";
    WriteSampleSources(src, 100, 100);
    WriteFile(src / "games/farm/game.json", R"({"activities": [{"scene": "FarmScene", "art": "🚜"}]})");
    // The leading comment line is not standard JSON, so the packer has to read manifests with
    // comments allowed.
    WriteFile(src / "games/car/game.json", "// comments are allowed\n{\"activities\": []}");
    PackReport r = BuildPack(src.string(), (dir.Path() / "out").string());
    ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : r.problems[0]);
    const Catalogue& c = r.catalogue;
    // Not a file of its label: the list must show games that are not downloaded yet.
    EXPECT_FALSE(c.files.count("game.json"));
    const auto& base = c.labels.at("base").files;
    EXPECT_NE(std::find(base.begin(), base.end(), "activities.json"), base.end());
    const auto& farm = c.labels.at("farm").files;
    EXPECT_EQ(std::find(farm.begin(), farm.end(), "activities.json"), farm.end());
    auto list = nlohmann::json::parse(ReadFile(dir.Path() / "out/objects" / c.files.at("activities.json").hash));
    EXPECT_EQ(list["format"], 1);
    EXPECT_EQ(list["games"]["farm"]["activities"][0]["scene"], "FarmScene");
    EXPECT_EQ(list["games"]["car"]["activities"].size(), 0u);

    // Without any manifest there is no list at all.
    TempFolder bare("pack");
    WriteSampleSources(bare.Path() / "src", 100, 100);
    PackReport none = BuildPack((bare.Path() / "src").string(), (bare.Path() / "out").string());
    ASSERT_TRUE(none.ok);
    EXPECT_FALSE(none.catalogue.files.count("activities.json"));
}

TEST(PackBuilderTest, RepackingWritesOnlyWhatChangedAndDropsStaleObjects) {
    TempFolder dir("pack");
    const auto src = dir.Path() / "src", out = dir.Path() / "out";
    WriteSampleSources(src, 1000, 500);
    PackReport first = BuildPack(src.string(), out.string());
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.objectsWritten, 6);
    const std::string oldCar = first.catalogue.files.at("art/car.bin").hash;

    WriteFile(src / "games/car/art/car.bin", Bytes(600, 9));
    WriteFile(out / "objects/leftover.tmp-1", "a write cut short");
    PackReport second = BuildPack(src.string(), out.string());
    ASSERT_TRUE(second.ok);
    // Objects are named by their content, so the five unchanged files already have theirs and only
    // the new car.bin is written.
    EXPECT_EQ(second.objectsWritten, 1);
    // The two are the object of the old car.bin, which no path refers to now, and the leftover
    // file. In all: 6 objects, plus the leftover, plus 1 written, minus 2 removed, gives the 6
    // counted below.
    EXPECT_EQ(second.objectsRemoved, 2);
    EXPECT_FALSE(fs::exists(out / "objects" / oldCar));
    EXPECT_EQ(FilesBelow(out / "objects").size(), 6u);
}

TEST(PackBuilderTest, SourcesThatCannotBePackedNameTheFileAtFault) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* file;
        const char* fault;
    };
    // Each case makes one change to sources that otherwise pack, so that change is what fails. In
    // the second, the car's moo.bin and the farm's both become sounds/moo.bin with different
    // bytes. The name offline is refused for a game because the packer makes a label of that name
    // itself.
    const Case cases[] = {
        {"broken JSON", [](const fs::path& s) { WriteFile(s / "games/farm/scenes/FarmScene.json", "{\"scene\": "); },
         "games/farm/scenes/FarmScene.json", "not valid JSON"},
        {"one path, two contents",
         [](const fs::path& s) { WriteFile(s / "games/car/sounds/moo.bin", "another moo"); }, "sounds/moo.bin",
         "differs"},
        {"bad label name", [](const fs::path& s) { WriteFile(s / "games/my farm/scenes/X.json", "{}"); }, "my farm",
         "label"},
        {"reserved label name", [](const fs::path& s) { WriteFile(s / "games/offline/scenes/X.json", "{}"); },
         "offline", "label"},
        {"folder outside the layout", [](const fs::path& s) { WriteFile(s / "scenes/Loose.json", "{}"); }, "scenes",
         "not packed"},
        {"bad scene name", [](const fs::path& s) { WriteFile(s / "games/farm/scenes/Farm Scene.json", "{}"); },
         "Farm Scene", "scene name"},
        {"broken manifest", [](const fs::path& s) { WriteFile(s / "games/farm/game.json", "{\"activities\": ["); },
         "games/farm/game.json", "not valid JSON"},
        {"manifest not an object", [](const fs::path& s) { WriteFile(s / "games/farm/game.json", "[1, 2]"); },
         "games/farm/game.json", "object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir("pack");
        WriteSampleSources(dir.Path() / "src", 100, 100);
        c.spoil(dir.Path() / "src");
        PackReport r = BuildPack((dir.Path() / "src").string(), (dir.Path() / "out").string());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(AnyProblemMentions(r, c.file, c.fault)) << (r.problems.empty() ? "no problem" : r.problems[0]);
        EXPECT_FALSE(fs::exists(dir.Path() / "out/catalogue.json")); // nothing half made
    }
    // A source folder that does not exist must come back as a reported problem too.
    PackReport none = BuildPack("/no/such/folder", "/tmp/never");
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.problems.empty());
}

TEST(PackBuilderTest, TheRepositoryContentPacks) {
    // The environment variable wins, so a run can be pointed at another source tree; the path
    // compiled in is the fallback.
    const char* root = std::getenv("MIREL_SOURCE_DIR"); // set by ctest
    if (!root) root = MIREL_SOURCE_ROOT;
    TempFolder dir("pack");
    PackReport r = BuildPack(std::string(root) + "/content", (dir.Path() / "out").string());
    // Turns each problem into a failure of its own, so one run shows the whole list.
    for (auto& p : r.problems) ADD_FAILURE() << p;
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.catalogue.labels.count("base"));
}

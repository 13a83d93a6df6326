// The content check: every scene and template below a folder, each problem
// with the file at fault; and the listing of registered types.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/scene_file_check.h"
#include "tests/platform/core/scene_file_test_types.h"

using namespace engine;

namespace {

// Falls back to the current directory when MIREL_SOURCE_DIR is unset, because building a
// std::string from the null that getenv then returns is undefined. An empty name gives the
// scene_files folder itself with no trailing slash, which the one-tree test relies on.
std::string Fixtures(const std::string& name) {
    const char* src = std::getenv("MIREL_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/platform/core/fixtures/scene_files" + (name.empty() ? "" : "/" + name);
}

std::string Describe(const std::vector<LoadProblem>& problems) {
    std::string s;
    for (auto& p : problems) s += "  " + p.Text() + "\n";
    return s;
}

// Counts by exact file path, written relative to the checked folder, so the same file has a longer
// path when a parent folder is checked.
int CountFor(const ContentCheck& c, const std::string& file) {
    int n = 0;
    for (auto& p : c.problems) n += p.file == file;
    return n;
}

// File and object path must match exactly, and only the message is searched for a fragment. An
// empty path is no wildcard: it matches only problems that carry no object path.
bool Has(const ContentCheck& c, const std::string& file, const std::string& path, const std::string& fragment) {
    for (auto& p : c.problems)
        if (p.file == file && p.objectPath == path && p.message.find(fragment) != std::string::npos) return true;
    return false;
}

class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override { scenefiletest::RegisterSceneFileTestTypes(); }
    LogCapture log; // keeps the expected warnings in one place
};

TEST_F(ContentCheckTest, GoodContentPasses) {
    ContentCheck c = CheckContentFolder(Fixtures("good"));
    EXPECT_TRUE(c.Ok()) << Describe(c.problems);
    EXPECT_EQ(c.sceneFiles, 3); // scenes/extra/nested.json included
    EXPECT_EQ(c.templateFiles, 3);
}

TEST_F(ContentCheckTest, BrokenContentNamesEachFileAtFault) {
    // The journal is one static list for the whole process, so lines left by earlier tests would
    // spoil the emptiness check at the end.
    scenefiletest::HookJournal().clear();
    ContentCheck c = CheckContentFolder(Fixtures("broken"));
    EXPECT_FALSE(c.Ok());
    EXPECT_EQ(c.sceneFiles, 4);
    EXPECT_EQ(c.templateFiles, 3);
    EXPECT_TRUE(Has(c, "scenes/not_json.json", "", "not valid JSON: parse error at line 3")) << Describe(c.problems);
    EXPECT_TRUE(Has(c, "scenes/faults.json", "Farm/Plot1", "unknown component type \"TestGadgte\""));
    EXPECT_TRUE(Has(c, "scenes/faults.json", "Farm/Plot2", "TestGadget.buddy: no object \"Farm/Plot9\""));
    EXPECT_TRUE(Has(c, "scenes/faults.json", "", "Ghost: template \"NoSuchTemplate\" is missing"));
    // The two templates include each other, so the report depends on which one is loaded first.
    // Either is accepted, as long as it is filed under the template whose include closes the loop.
    EXPECT_TRUE(Has(c, "templates/Loop2.json", "Loop2", "includes itself (Loop1 -> Loop2 -> Loop1)") ||
                Has(c, "templates/Loop1.json", "Loop1", "includes itself (Loop2 -> Loop1 -> Loop2)"))
        << Describe(c.problems);
    EXPECT_TRUE(Has(c, "templates/Garbled.json", "", "not valid JSON"));
    EXPECT_EQ(CountFor(c, "scenes/fine.json"), 0);
    EXPECT_EQ(CountFor(c, "templates/Garbled.json"), 1) << "a template's problems are listed once";
    EXPECT_TRUE(scenefiletest::HookJournal().empty()) << "checking runs no hook";
}

TEST_F(ContentCheckTest, ContentFoldersBelowTheFolderFormOneTree) {
    // good/, broken/, cli/good/ and cli/broken/ are four content folders of one tree
    ContentCheck c = CheckContentFolder(Fixtures(""));
    // 3 and 4 are the counts the tests above expect for good/ and broken/, and the cli/ folders
    // add three more, ten in all. A scene added to good/ or broken/ changes two tests.
    EXPECT_EQ(c.sceneFiles, 3 + 4 + 1 + 2);
    EXPECT_TRUE(Has(c, "broken/scenes/faults.json", "Farm/Plot1", "unknown component type")) << Describe(c.problems);
    EXPECT_TRUE(Has(c, "cli/broken/templates/Rain.json", "", "not valid JSON"));
    // Two scenes share a name but not their content. In both expected pairs the problem is filed
    // under the path that sorts later and names the earlier one: cli/good after cli/broken,
    // cli/broken after broken.
    EXPECT_TRUE(Has(c, "cli/good/scenes/home.json", "", "differs from cli/broken/scenes/home.json"));
    EXPECT_TRUE(Has(c, "cli/broken/scenes/fine.json", "", "differs from broken/scenes/fine.json"));
    EXPECT_EQ(CountFor(c, "cli/good/templates/Cloud.json"), 0) << "identical copies are fine";
    // rfind with position 0 can match only at the start, so this tests for a prefix: cli/good/ is
    // not caught, and it does have a problem above.
    for (auto& p : c.problems) EXPECT_NE(p.file.rfind("good/", 0), 0u) << p.Text();
}

TEST_F(ContentCheckTest, AScenePicksUpTemplatesOfAnotherContentFolder) {
    // the layout of content/: shared templates in common/, a game in games/<label>/
    std::string root = ::testing::TempDir() + "/scene_file_check_tree";
    // A failed ASSERT below returns before the last line cleans up, so leftovers of an earlier run
    // are removed first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/common/templates");
    std::filesystem::create_directories(root + "/games/farm/scenes");
    // The stream is a temporary that ends with the statement, which flushes and closes the file
    // before the check reads it.
    std::ofstream(root + "/common/templates/FxStar.json") << R"({"template": "FxStar", "root": {}})";
    std::ofstream(root + "/games/farm/scenes/Farm.json")
        << R"({"scene": "Farm", "objects": [{"template": "FxStar"}, {"template": "FxMoon"}]})";
    ContentCheck c = CheckContentFolder(root);
    // Exactly one problem proves both halves: FxStar was found in common/, and only FxMoon is
    // reported.
    ASSERT_EQ(c.problems.size(), 1u) << Describe(c.problems);
    EXPECT_TRUE(Has(c, "games/farm/scenes/Farm.json", "", "template \"FxMoon\" is missing")) << Describe(c.problems);
    std::filesystem::remove_all(root);
}

TEST_F(ContentCheckTest, AFolderThatIsNotThereIsAProblem) {
    ContentCheck c = CheckContentFolder(Fixtures("no-such-folder"));
    // Fatal on purpose, since the next line indexes the first problem.
    ASSERT_EQ(c.problems.size(), 1u);
    EXPECT_EQ(c.problems[0].message, "is not a folder");
}

TEST_F(ContentCheckTest, TypeListingShowsFieldsWithTypesAndDefaults) {
    std::string text = DescribeTypes();
    // The closing newline pins the end of each value, so "count: int = 3" cannot pass on 30.
    // Values mirror the member initialisers of TestGadget and must change with them. Done is
    // expected before Fire although Describe declares Fire first.
    for (const char* line : {"TestGadget : Component\n", "  count: int = 3\n", "  speed: float = 1.5\n",
                             "  label: string = \"gadget\"\n", "  mood: enum = \"Calm\"\n", "  stops: list<object> = []\n",
                             "  steps: list<int> = [9]\n", "  counter: component = null\n", "  effect: template = null\n",
                             "  onFire: event = []\n", "  operations: Done Fire\n", "TestAbstract : Component (abstract)\n"})
        EXPECT_NE(text.find(line), std::string::npos) << "missing " << line << "in\n" << text;
}

} // namespace

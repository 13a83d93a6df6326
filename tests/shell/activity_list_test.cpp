// The activities of the run, from the games' manifests: the cards of the
// list, their press order, the next button's cycle, the developer setting,
// and broken lists that leave the menus working.
#include <gtest/gtest.h>

#include "platform/content/catalogue.h"
#include "platform/core/durable_file.h"

#include "platform/core/memory_source.h"
#include "platform/core/template_library.h"
#include "platform/render/render_types.h"
#include "platform/render/ui_image.h"
#include "shell/activity_catalogue.h"
#include "shell/activity_list.h"
#include "shell/mode_manager.h"
#include "shell/select.h"
#include "shell/selected_item.h"
#include "shell/shell_types.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;

namespace {

// Three games: the farm, a test activity and a game whose scene the content
// does not hold (an older catalogue, say).
const char* const kThreeGames = R"({"format": 1, "games": {
  "farm": {"activities": [{"scene": "FarmScene", "art": "🚜", "colors": ["#8BD16A", "#D2F5B8"],
                           "listOrder": 10, "nextOrder": 20}]},
  "playground": {"activities": [{"scene": "Playground", "listOrder": 0, "nextOrder": 99, "developer": true}]},
  "chores": {"activities": [{"scene": "KitChen", "listOrder": 20, "nextOrder": 10},
                            {"scene": "laudryroom", "listOrder": 30, "nextOrder": 30}]}
}})";

class ActivityListTest : public ::testing::Test {
protected:
    // Types are registered before any card is built, since the template names its components by
    // type. An empty builder is enough for a scene to count as held; laudryroom gets none on
    // purpose. The Card template brings its own balloon icon and no gradient, which shows later
    // whether an activity replaced them.
    ActivityListTest() : templates(files) {
        RegisterShellTypes();
        engine::RegisterRenderTypes();
        for (const char* held : {"FarmScene", "Playground", "KitChen"})
            w.scenes.builders[held] = [](engine::World&) {};
        w.content.files = &files;
        files.Put(ActivityCatalogue::Path, kThreeGames);
        files.Put("templates/Card.json", R"({"template": "Card", "root": {"children": [
            {"name": "Button", "components": [{"type": "UiImage"}, {"type": "SelectedItem"}],
             "children": [{"name": "Icon", "components": [{"type": "UiImage", "sprite": "🎈"}]}]}]}})");
        w.world.CreateScene("select");
    }

    // "select" as its scene file builds it: a Select and the list filling it.
    Select* BuildList() {
        // The list fills itself when construction ends, so slot, select and loading have to be set
        // before that.
        w.world.BeginConstruction();
        auto* select = w.world.CreateObject("List")->AddComponent<Select>();
        engine::Object* content = w.world.CreateObject("Content", &select->GetObject());
        auto* list = content->AddComponent<ActivityList>();
        // The template is fetched here and not in the constructor, so a test can put another
        // Card.json in place before it calls BuildList.
        list->slot = templates.Get("Card");
        list->select = select;
        list->loading = w.world.CreateObject("Loading");
        w.world.EndConstruction();
        return select;
    }
    // btPhog holds the buttons, and a button's parent is the card, which is named after its scene.
    // An entry whose object no longer exists is reported as "(gone)" and not followed.
    std::vector<std::string> Cards(Select& select) {
        std::vector<std::string> names;
        for (auto& b : select.btPhog) names.push_back(b ? b->Parent()->Name() : "(gone)");
        return names;
    }

    ShellWorld w;
    // Declared before templates because the constructor builds templates from it, and members are
    // built in order of declaration.
    engine::MemorySource files;
    engine::TemplateLibrary templates;
};

TEST_F(ActivityListTest, CardsFollowTheListOrderAndCarryTheirActivity) {
    Select* select = BuildList();
    // laudryroom is not in the content, Playground is a test activity
    ASSERT_EQ(Cards(*select), (std::vector<std::string>{"FarmScene", "KitChen"}));
    engine::Object* farm = select->btPhog[0].Get();
    auto* item = farm->GetComponent<SelectedItem>();
    // tenlv is the scene to open, while modeLabel is the key of the game in the manifest list:
    // FarmScene is listed under "farm".
    EXPECT_EQ(item->tenlv, "FarmScene");
    EXPECT_EQ(item->modeLabel, "farm");
    EXPECT_EQ(item->Loadingthanh.Get(), w.world.Find("Loading"));
    const engine::Sprite& card = farm->GetComponent<engine::UiImage>()->sprite;
    EXPECT_TRUE(card.gradient);
    engine::Color green;
    // FromHex reports failure through its result, so it must succeed before green is worth
    // comparing with the first of the two colours.
    ASSERT_TRUE(engine::Color::FromHex("#8BD16A", green));
    EXPECT_EQ(card.gradientFrom, green);
    EXPECT_EQ(farm->Find("Icon")->GetComponent<engine::UiImage>()->sprite, engine::Sprite::Emoji("🚜"));
    // without art and colours a card keeps the template's
    engine::Object* kitchen = select->btPhog[1].Get();
    EXPECT_FALSE(kitchen->GetComponent<engine::UiImage>()->sprite.gradient);
    EXPECT_EQ(kitchen->Find("Icon")->GetComponent<engine::UiImage>()->sprite, engine::Sprite::Emoji("🎈"));
}

TEST_F(ActivityListTest, TheDeveloperSettingAddsTheTestActivities) {
    // Set before BuildList, because the list picks its activities while it is being filled.
    // Playground then leads with listOrder 0, ahead of 10 and 20.
    ActivityCatalogue::SetShowDeveloper(true);
    Select* select = BuildList();
    EXPECT_EQ(Cards(*select), (std::vector<std::string>{"Playground", "FarmScene", "KitChen"}));
    const std::vector<Activity> all = ActivityCatalogue::Read(w.world);
    // The cycle sorts by nextOrder: 10, 20, 30, 99. Unlike the cards it keeps laudryroom, since
    // scenes that are not held are passed over later, when the next mode is looked up.
    EXPECT_EQ(ActivityCatalogue::NextCycle(all), (std::vector<std::string>{"KitChen", "FarmScene", "laudryroom", "Playground"}));
    // The same activities now give a shorter cycle: NextCycle looks at the setting when it is
    // called, not when the list was read. The setting is static, so this also turns it off for the
    // tests that follow.
    ActivityCatalogue::SetShowDeveloper(false);
    EXPECT_EQ(ActivityCatalogue::NextCycle(all), (std::vector<std::string>{"KitChen", "FarmScene", "laudryroom"}));
}

TEST_F(ActivityListTest, TheNextCycleComesFromTheManifestsAndPassesOverScenesNotHeld) {
    w.world.CreateScene("boot");
    // Made outside a construction block, so the manager has filled its cycle by the time
    // AddComponent returns.
    auto* modes = w.world.CreateObject("Modes")->AddComponent<ModeManager>();
    ASSERT_EQ(modes->NextMode, (std::vector<std::string>{"KitChen", "FarmScene", "laudryroom"}));
    struct Case { const char* from; const char* next; } cases[] = {
        {"KitChen", "FarmScene"},
        {"FarmScene", "KitChen"},   // laudryroom is not held: passed over, wrapping to the first
        {"laudryroom", "KitChen"},
        {"Playground", "select"},   // not in the cycle without the developer setting
    };
    // From FarmScene the search meets laudryroom, which is not held, wraps round and stops at
    // KitChen. Starting at laudryroom works as well: the current scene needs a place in the cycle,
    // not to be held. A scene with no place in it leads to the list.
    for (auto& c : cases) EXPECT_EQ(modes->GetNextMode(c.from), c.next) << c.from;
    // a cycle whose only held scene is the current one comes back to it; none held goes to the list
    modes->NextMode = {"FarmScene", "laudryroom"};
    EXPECT_EQ(modes->GetNextMode("FarmScene"), "FarmScene");
    modes->NextMode = {"laudryroom", "MergeScene"};
    EXPECT_EQ(modes->GetNextMode("laudryroom"), "select");
}

TEST_F(ActivityListTest, ACycleGivenByTheSceneIsKept) {
    // The cycle has to be given before construction ends, when the manager would otherwise fill it
    // from the manifests. A list that is not empty is left as it is.
    w.world.BeginConstruction();
    auto* modes = w.world.CreateObject("Modes")->AddComponent<ModeManager>();
    modes->NextMode = {"FarmScene"};
    w.world.EndConstruction();
    EXPECT_EQ(modes->NextMode, std::vector<std::string>{"FarmScene"});
}

TEST_F(ActivityListTest, BrokenListsOfferWhatIsSoundAndSayWhy) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> scenes; // what is offered, in order
        const char* logged;
    };
    // Damage costs as little as possible: unreadable text or a wrong format offers nothing, a bad
    // manifest or entry is skipped while its neighbours stay, and a bad value falls back to its
    // default. Of a scene offered twice one entry remains. The log numbers activities from 1, so
    // the entry without a scene is activity 1.
    const Case cases[] = {
        {"not JSON", "{\"format\": 1, \"games\": {", {}, "no activities are offered"},
        {"a list, not an object", "[]", {}, "no activities are offered"},
        {"another format", R"({"format": 2, "games": {}})", {}, "format 2 is not 1"},
        {"a format that is text", R"({"format": "1", "games": {}})", {}, "is not 1"},
        {"a manifest without activities", R"({"format": 1, "games": {"farm": {"scene": "FarmScene"},
           "chores": {"activities": [{"scene": "KitChen"}]}}})", {"KitChen"}, "farm: a manifest is"},
        {"an entry without a scene", R"({"format": 1, "games": {"farm": {"activities": [{"art": "🚜"},
           {"scene": "FarmScene"}]}}})", {"FarmScene"}, "farm: activity 1: no usable \"scene\""},
        {"a scene name that could climb", R"({"format": 1, "games": {"farm": {"activities": [{"scene": "../x"}]}}})",
         {}, "no usable \"scene\""},
        {"a scene offered twice", R"({"format": 1, "games": {"farm": {"activities": [{"scene": "FarmScene"}]},
           "more": {"activities": [{"scene": "FarmScene"}]}}})", {"FarmScene"}, "offered twice"},
        {"bad values keep their defaults", R"({"format": 1, "games": {"farm": {"activities": [{"scene": "FarmScene",
           "colors": ["#8BD16A"], "listOrder": "first", "nextOrder": 1e12, "developer": "yes", "art": {"shape": "star"}}]}}})",
         {"FarmScene"}, "colors must be two colours"},
        {"a misspelt key is named", R"({"format": 1, "games": {"farm": {"activities": [{"scene": "FarmScene",
           "listorder": 5}]}}})", {"FarmScene"}, "unknown key \"listorder\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        std::vector<std::string> scenes;
        for (const Activity& a : ActivityCatalogue::Parse(c.text)) {
            scenes.push_back(a.scene);
            // These defaults hold for every case because no entry gives a usable value: "first"
            // and "yes" have the wrong type, 1e12 is too large for an order, one colour is not a
            // pair, and "listorder" is not the key listOrder.
            EXPECT_EQ(a.listOrder, 1000);
            EXPECT_FALSE(a.nextOrder);
            EXPECT_FALSE(a.developer);
            EXPECT_FALSE(a.colors);
        }
        EXPECT_EQ(scenes, c.scenes);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST_F(ActivityListTest, ACardWithoutAnActivityButtonLeavesTheListEmptyAndSaysSo) {
    // Replaces the fixture's card before BuildList fetches it. The button is still there but has
    // no SelectedItem, so there is nothing to carry the activity.
    files.Put("templates/Card.json", R"({"template": "Card", "root": {"children": [{"name": "Button"}]}})");
    engine::LogCapture log;
    Select* select = BuildList();
    // Gives the world a frame to finish removing objects, so the child count below shows whether a
    // rejected card was left behind.
    w.Frames(1);
    EXPECT_TRUE(select->btPhog.empty());
    EXPECT_TRUE(log.Contains("has no Button with a SelectedItem"));
    EXPECT_EQ(w.world.Find("List/Content")->ChildCount(), 0);
}

TEST_F(ActivityListTest, WithoutAListTheMenusStillOpen) {
    // With the file gone the activity list is empty rather than an error: no cards, no cycle, and
    // each next mode leads back to the list.
    files.Remove(ActivityCatalogue::Path);
    Select* select = BuildList();
    EXPECT_TRUE(select->btPhog.empty());
    w.world.CreateScene("boot");
    auto* modes = w.world.CreateObject("Modes")->AddComponent<ModeManager>();
    EXPECT_TRUE(modes->NextMode.empty());
    EXPECT_EQ(modes->GetNextMode("FarmScene"), "select");
}

// Every manifest of the repository, as the build packed them.
TEST(ActivityCatalogueTest, TheRepositoryManifestsAreSound) {
    // The build passes the folder of the packed content as a macro, so this test reads real files
    // and not the fixture's memory source.
    const std::string pack = std::string(MIREL_CONTENT_PACK) + "/";
    std::string text, error;
    ASSERT_TRUE(engine::ReadWholeFile(pack + "catalogue.json", text, error)) << error;
    auto catalogue = engine::Catalogue::Parse(text, error);
    ASSERT_TRUE(catalogue) << error;
    const engine::CatalogueFile* list = catalogue->FindFile(ActivityCatalogue::Path);
    ASSERT_NE(list, nullptr);
    // The catalogue maps a path to a hash, and the file itself lies under objects/ by that hash,
    // so the list is found in two steps.
    ASSERT_TRUE(engine::ReadWholeFile(pack + "objects/" + list->hash, text, error)) << error;
    engine::LogCapture log;
    std::vector<Activity> all = ActivityCatalogue::Parse(text);
    // Parse skips or repairs bad entries and goes on, so a returned list proves little; the
    // absence of warnings shows that nothing was dropped or misspelt.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
    for (const Activity& a : all) {
        EXPECT_TRUE(catalogue->scenes.count(a.scene)) << a.scene << " is not a scene of the content";
        // The scene must also be packed under the label of its own game, the label a card hands on
        // as modeLabel.
        EXPECT_NE(std::find(catalogue->labels[a.label].scenes.begin(), catalogue->labels[a.label].scenes.end(), a.scene),
                  catalogue->labels[a.label].scenes.end())
            << a.scene << " is not in its game's label " << a.label;
    }
    auto playground = std::find_if(all.begin(), all.end(), [](const Activity& a) { return a.scene == "Playground"; });
    // Stops the test if Playground is missing, since the next line would otherwise follow the end
    // iterator.
    ASSERT_NE(playground, all.end());
    EXPECT_TRUE(playground->developer) << "the test activity stays off the child's list";
}

} // namespace

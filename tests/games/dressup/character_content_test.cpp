// The shared character as the content gives it: the template loads without
// a problem, every group has real pieces with the defaults (dress 9, hair 6,
// shoes 10) among them, no group reaches index 100, the pairs line up, and
// its animations exist. Then every wardrobe button of the dressing scene
// asks for a piece the character has.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "games/dressup/register_dressup_types.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/animation_system.h"
#include "platform/core/file_source.h"
#include "platform/core/template_library.h"
#include "platform/render/render_types.h"
#include "tests/games/dressup/dressup_fixture.h"

namespace dressuptest {
namespace {

// Without the variable the paths are relative to the working directory, so the tests then have to
// be run from the source root.
std::string SourceDir() {
    const char* dir = std::getenv("MIREL_SOURCE_DIR");
    return dir ? dir : ".";
}

// Adds the real content folder and the type registrations to the dress-up fixture. The tests here
// load the shipped character instead of building one with MakeCharacter.
class CharacterContent : public DressupTest {
public:
    void SetUp() override {
        // Comes first because it makes the world current and creates its scene, before the world's
        // animation library is given its files.
        DressupTest::SetUp();
        engine::RegisterAnimTypes();
        engine::RegisterRenderTypes();
        RegisterDressupTypes();
        engine::AnimationSystem::Of(world).Library().SetFileSource(&files);
    }
    engine::FolderSource files{SourceDir() + "/content/common"};
};

TEST_F(CharacterContent, EveryGroupHoldsRealPiecesAndTheDefaults) {
    engine::TemplateLibrary templates(files);
    engine::LoadReport report;
    std::string why;
    engine::TemplateRef tpl = templates.Get("MainCharacter", &report, &why);
    ASSERT_TRUE(tpl) << why;
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(templates.Problems().empty()) << templates.Problems().front().message;
    Object* o = world.Instantiate(*tpl);
    o->SetActive(true);
    Frame();
    NVC* c = o->GetComponent<NVC>();
    ASSERT_NE(c, nullptr);

    // b is the second layer of a paired group, or null for a group with one layer. atLeast is one
    // more than the default index, as index 9 needs ten dresses.
    struct Group { const char* name; const NVC::Items* a; const NVC::Items* b; int atLeast; };
    const Group groups[] = {
        {"outfit", &c->aoNgan, &c->vayNgan, 1}, {"long dress", &c->vayDai, nullptr, NVC::kDefaultDress + 1},
        {"bag", &c->tui, nullptr, 1},           {"headwear", &c->doiDau, nullptr, 1},
        {"earrings", &c->bongTai, nullptr, 1},  {"necklace", &c->dayChuyen, nullptr, 1},
        {"glasses", &c->kinh, nullptr, 1},      {"hair", &c->toc1, &c->toc2, NVC::kDefaultHair + 1},
        {"shoes", &c->giayL, &c->giayR, NVC::kDefaultShoes + 1},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        EXPECT_GE(int(g.a->size()), g.atLeast);
        // The size itself must stay below kNone, so 99 pieces pass, with 98 as the last index, and
        // 100 do not.
        EXPECT_LT(g.a->size(), size_t(NVC::kNone)) << "index 100 means none";
        if (g.b) {
            EXPECT_EQ(g.a->size(), g.b->size()) << "the two layers line up";
        }
        // Walks one or both layers with the same check. A null entry fails here, although the
        // fixture's own character has some on purpose.
        for (const auto* items : {g.a, g.b}) {
            if (!items) continue;
            for (auto& piece : *items) EXPECT_TRUE(piece) << "a piece the template does not have";
        }
    }
    EXPECT_TRUE(c->vayDai[NVC::kDefaultDress]->ActiveInHierarchy());
    EXPECT_TRUE(c->toc1[NVC::kDefaultHair]->ActiveInHierarchy());
    EXPECT_TRUE(c->giayR[NVC::kDefaultShoes]->ActiveInHierarchy());
    // The character picks animations by these names, so each must exist in its skeleton; "idle"
    // must be the first.
    for (const std::string& name : c->nameAim) EXPECT_TRUE(c->animMe->HasAnimation(name)) << name;
    EXPECT_EQ(c->nameAim.front(), "idle");
}

TEST_F(CharacterContent, DressingButtonsAskForPiecesTheCharacterHas) {
    // The sizes of the groups, by the operation that chooses them.
    engine::TemplateLibrary templates(files);
    Object* o = world.Instantiate(*templates.Get("MainCharacter"));
    o->SetActive(true);
    Frame();
    NVC* c = o->GetComponent<NVC>();
    // Paired groups are measured by one layer only, which is enough because the test above checks
    // that both layers have the same size.
    const std::map<std::string, size_t> sizes = {
        {"ChonAoQuan", c->aoNgan.size()}, {"ChonVayDai", c->vayDai.size()},   {"ChonTui", c->tui.size()},
        {"ChonDoiDau", c->doiDau.size()}, {"ChonBongTai", c->bongTai.size()}, {"ChonDayChuyen", c->dayChuyen.size()},
        {"ChonKinh", c->kinh.size()},     {"ChonToc", c->toc1.size()},        {"ChonGiay", c->giayL.size()}};

    std::ifstream in(SourceDir() + "/content/games/dressing/scenes/Dressing.json");
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments make bad JSON throw and let the file contain comments. A file that
    // cannot be read leaves empty text, which also throws and fails the test.
    const nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, true, true);
    std::set<std::string> asked;
    // A std::function, because the lambda has to call itself by name. It visits objects and arrays
    // at any depth, so buttons are found wherever the scene nests them.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.contains("ItemMenu")) {
                const auto& item = j["ItemMenu"];
                const std::string op = item.value("funcCallback", "");
                // A button without an id gets -1 and fails the lower bound below.
                const int id = item.value("id", -1);
                // On failure this returns from the current call of walk only: the rest of that
                // object is left out, while its siblings are still visited.
                ASSERT_TRUE(sizes.count(op)) << "unknown choice " << op;
                EXPECT_GE(id, 0) << op;
                EXPECT_LT(size_t(id), sizes.at(op)) << op << " " << id;
                asked.insert(op);
            }
            for (auto& [key, value] : j.items()) walk(value);
        } else if (j.is_array()) {
            for (auto& value : j) walk(value);
        }
    };
    walk(scene);
    std::set<std::string> every;
    for (auto& [op, size] : sizes) every.insert(op);
    // Only known operations reach asked, so a difference here means that some group has no button
    // at all.
    EXPECT_EQ(asked, every) << "every stored group has buttons";
}

} // namespace
} // namespace dressuptest

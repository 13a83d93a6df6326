// Type spaces: two games may each have a class of one name. A file names the
// spaces it uses ("types") and writes short names; full names work anywhere;
// a clash under one full name is kept out and names both files.
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/memory_source.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"
#include "platform/core/type_builder.h"

// Three classes named Duck: the engine's own (no space), the pond's and the lake's.
class Duck : public engine::Component {
    ENGINE_COMPONENT(Duck, engine::Component)
public:
    int quacks = 0;
};
namespace pond {
class Duck : public engine::Component {
    ENGINE_COMPONENT(Duck, engine::Component)
public:
    int quacks = 0;
};
} // namespace pond
namespace lake {
class Duck : public engine::Component {
    ENGINE_COMPONENT(Duck, engine::Component)
public:
    int quacks = 0;
};
// A second "lake.Duck" from another file: a clash.
class Impostor : public engine::Component {
    ENGINE_COMPONENT(Impostor, engine::Component)
};
} // namespace lake

ENGINE_DEFINE_COMPONENT(Duck)
void Duck::Describe(engine::TypeBuilder<Duck>& t) {
    t.Field("quacks", &Duck::quacks).Operation("Quack", [](Duck& d) { ++d.quacks; });
}
#undef ENGINE_TYPE_SPACE
#define ENGINE_TYPE_SPACE "pond"
ENGINE_DEFINE_COMPONENT(pond::Duck)
void pond::Duck::Describe(engine::TypeBuilder<pond::Duck>& t) {
    t.Field("quacks", &pond::Duck::quacks).Operation("Quack", [](pond::Duck& d) { ++d.quacks; });
}
#undef ENGINE_TYPE_SPACE
#define ENGINE_TYPE_SPACE "lake"
ENGINE_DEFINE_COMPONENT(lake::Duck)
void lake::Duck::Describe(engine::TypeBuilder<lake::Duck>& t) { t.Field("quacks", &lake::Duck::quacks); }
ENGINE_DEFINE_COMPONENT(lake::Impostor)
void lake::Impostor::Describe(engine::TypeBuilder<lake::Impostor>&) {}
#undef ENGINE_TYPE_SPACE

namespace {

using engine::TypeRegistry;

// The full names, as the macro names them from the class and its build's space.
const std::string& FullName(const engine::TypeInfo& t) { return t.fullName; }

// One scene of files loaded with a registry, its first frame played.
struct LoadedScene {
    LoadedScene(const engine::FileSource& files, const TypeRegistry& registry, const std::string& name)
        : templates(files, registry), loader(files, templates, registry) {
        world.SetSceneLoader(&loader);
        world.LoadScene(name);
        world.Step(1.0f / 60);
        scene = world.FindScene(name);
    }
    engine::TemplateLibrary templates;
    engine::SceneFileLoader loader;
    engine::World world;
    engine::Scene* scene = nullptr;
};

class TypeSpaceTest : public ::testing::Test {
protected:
    TypeSpaceTest() {
        registry.Add(Duck::StaticType());
        registry.Add(pond::Duck::StaticType());
        registry.Add(lake::Duck::StaticType());
    }
    TypeRegistry registry;
};

TEST_F(TypeSpaceTest, ShortNamesResolveInTheFilesSpacesFirst) {
    EXPECT_EQ(FullName(pond::Duck::StaticType()), "pond.Duck");
    EXPECT_EQ(FullName(Duck::StaticType()), "Duck");
    EXPECT_EQ(pond::Duck::StaticType().name, "Duck");
    struct Case {
        const char* name;
        std::vector<std::string> spaces;
        const engine::TypeInfo* expected;
    } cases[] = {
        {"Duck", {}, &Duck::StaticType()},
        {"Duck", {"pond"}, &pond::Duck::StaticType()},
        {"Duck", {"lake", "pond"}, &lake::Duck::StaticType()}, // the first space listed wins
        {"Duck", {"river"}, &Duck::StaticType()},              // then the types of no space
        {"pond.Duck", {}, &pond::Duck::StaticType()},          // a full name anywhere
        {"pond.Duck", {"lake"}, &pond::Duck::StaticType()},
        {"river.Duck", {"pond"}, nullptr},
        {"Goose", {"pond"}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registry.Resolve(c.name, c.spaces), c.expected) << c.name << " in " << c.spaces.size() << " spaces";
    EXPECT_TRUE(registry.HasSpace("pond"));
    EXPECT_FALSE(registry.HasSpace("pon"));
    EXPECT_FALSE(registry.HasSpace("river"));
}

TEST_F(TypeSpaceTest, ASecondTypeUnderOneFullNameIsAClashNamingBothFiles) {
    // The impostor's info, renamed to the lake duck's full name, stands for a
    // second class of that name in the same space.
    engine::TypeInfo impostor = lake::Impostor::StaticType();
    impostor.name = "Duck";
    impostor.fullName = "lake.Duck";
    impostor.definedIn = "games/lake/other_duck.cpp";
    engine::LogCapture log;
    registry.Add(impostor);
    registry.Add(lake::Duck::StaticType()); // the same type twice is no clash
    ASSERT_EQ(registry.Clashes().size(), 1u);
    const auto& clash = registry.Clashes()[0];
    EXPECT_EQ(clash.fullName, "lake.Duck");
    EXPECT_EQ(clash.firstFile, "tests/platform/core/type_space_test.cpp");
    EXPECT_EQ(clash.secondFile, "games/lake/other_duck.cpp");
    EXPECT_TRUE(log.Contains("two component types are named lake.Duck"));
    EXPECT_EQ(registry.Find("lake.Duck"), &lake::Duck::StaticType()); // the first stays
}

TEST_F(TypeSpaceTest, FilesNameTheirSpacesAndTemplatesKeepTheirOwn) {
    engine::MemorySource files;
    files.Put("scenes/Pond.json", R"({"scene": "Pond", "types": "pond", "objects": [
        {"name": "Mallard", "components": [{"type": "Duck"}]},
        {"name": "Plain", "components": [{"type": "Goose"}]},
        {"name": "Visitor", "components": [{"type": "lake.Duck", "quacks": 2}]},
        {"template": "LakeDuck", "name": "Copy", "overrides": {".": {"Duck": {"quacks": 7}}}}
    ]})");
    // The copy's override says "Duck" in the pond's file: the pond's Duck, which the copy lacks.
    files.Put("templates/LakeDuck.json", R"({"template": "LakeDuck", "types": ["lake"],
        "root": {"components": [{"type": "Duck"}]}})");
    LoadedScene pond(files, registry, "Pond");
    engine::Scene* scene = pond.scene;
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->Find("Mallard")->GetComponent<pond::Duck>(), nullptr);
    EXPECT_EQ(scene->Find("Mallard")->GetComponent<::Duck>(), nullptr);
    EXPECT_EQ(scene->Find("Visitor")->GetComponent<lake::Duck>()->quacks, 2);
    EXPECT_NE(scene->Find("Copy")->GetComponent<lake::Duck>(), nullptr);
    std::string problems;
    for (auto& p : pond.loader.Problems()) problems += p.Text() + "\n";
    EXPECT_NE(problems.find("unknown component type \"Goose\""), std::string::npos) << problems;
    EXPECT_NE(problems.find("no Duck here to override"), std::string::npos) << problems;
}

TEST_F(TypeSpaceTest, ShortNamesOfOtherSpacesAndBadSpaceListsAreReported) {
    struct Case {
        const char* name;
        const char* scene;
        const char* problem;
    } cases[] = {
        {"no spaces: the global Duck, no problem", R"({"scene": "S", "objects": [{"components": [{"type": "Duck"}]}]})",
         ""},
        {"a short name only a space the file does not use has",
         R"({"scene": "S", "types": "pond", "objects": [{"components": [{"type": "Impostor"}]}]})",
         "unknown component type \"Impostor\" (\"lake.Impostor\" of another type space"},
        {"a space no type is in", R"({"scene": "S", "types": "river", "objects": []})",
         "no component type is registered in the type space \"river\""},
        {"not a name", R"({"scene": "S", "types": ["pond", 3], "objects": []})", "\"types\" names type spaces"},
        {"a dotted name", R"({"scene": "S", "types": "pond.Duck", "objects": []})", "\"types\" names type spaces"},
    };
    registry.Add(lake::Impostor::StaticType());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemorySource files;
        engine::TemplateLibrary templates(files, registry);
        engine::SceneFileLoader loader(files, templates, registry);
        engine::World world;
        std::string error;
        ASSERT_TRUE(loader.BuildSceneFromBytes(c.scene, "scenes/S.json", "S", world.CreateScene("S"), error)) << error;
        std::string problems;
        for (auto& p : loader.Problems()) problems += p.Text() + "\n";
        if (*c.problem == 0) EXPECT_EQ(problems, "");
        else EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    }
}

TEST_F(TypeSpaceTest, WiredEventsReachTheTypeTheFileMeant) {
    engine::MemorySource files;
    files.Put("scenes/W.json", R"({"scene": "W", "types": "pond", "objects": [
        {"name": "Pair", "components": [{"type": "Duck"}, {"type": "pond.Duck"}]}
    ]})");
    LoadedScene w(files, registry, "W");
    ASSERT_NE(w.scene, nullptr);
    engine::Object* pair = w.scene->Find("Pair");
    ASSERT_NE(pair, nullptr);
    // "types": "pond" makes both entries the pond's duck; the global one is "Duck" only without spaces
    EXPECT_EQ(pair->GetComponents<pond::Duck>().size(), 2u);
    engine::EventBinding byFull{pair, "pond.Duck", "Quack", {}};
    EXPECT_EQ(engine::InvokeBinding(byFull, {}), 2);
    engine::EventBinding byShort{pair, "Duck", "Quack", {}};
    EXPECT_EQ(engine::InvokeBinding(byShort, {}), 2);
    EXPECT_EQ(pair->GetComponents<pond::Duck>()[0]->quacks, 2);
}

} // namespace

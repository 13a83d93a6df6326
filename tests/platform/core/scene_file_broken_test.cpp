// Broken scene and template files: each fault is reported once with its file
// and object path, logged, and the rest of the scene still loads; files that
// are not JSON fail to load with line and column; nothing crashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/memory_source.h"
#include "platform/core/scene_file.h"
#include "tests/platform/core/scene_file_test_types.h"

using namespace engine;
using namespace scenefiletest;

namespace {

// Feeds faulty scene and template files to the loader and checks what it reports, what it logs and
// what still loads. MemoryScenes keeps the files in memory and loads a scene through the world in
// one step; two tables then drive parameterised tests, one for faults that cost only part of a
// scene and one for files that cannot load at all. Single tests cover naming, template cycles,
// repeated faults, deep nesting and large fault counts, and the last one mangles good files at
// random.
std::string Describe(const std::vector<LoadProblem>& problems) {
    std::string s;
    for (auto& p : problems) s += "  " + p.Text() + "\n";
    return s;
}

// File and path must match exactly and only the message by fragment, so an empty path finds only
// problems reported without an object path. The result points into the given list and is valid
// only while that list is unchanged; it is null when nothing matches.
const LoadProblem* FindProblem(const std::vector<LoadProblem>& problems, const std::string& file,
                               const std::string& path, const std::string& fragment) {
    for (auto& p : problems)
        if (p.file == file && p.objectPath == path && p.message.find(fragment) != std::string::npos) return &p;
    return nullptr;
}

// A world loading scenes from files held in memory.
class MemoryScenes : public ::testing::Test {
protected:
    void SetUp() override {
        // The component types named in the JSON must be registered before any file is read, or
        // they would count as unknown.
        RegisterSceneFileTestTypes();
        world.SetSceneLoader(&loader);
        // Star gives the override cases a child, Glow, that has a TestGadget but no TestTimer.
        files.Put("templates/Star.json",
                  R"({"template": "Star", "root": {"components": [{"type": "TestCounter"}],
                      "children": [{"name": "Glow", "components": [{"type": "TestGadget"}]}]}})");
        // Loop1 and Loop2 contain each other, so building either one comes back to itself.
        files.Put("templates/Loop1.json", R"({"template": "Loop1", "root": {"children": [{"template": "Loop2"}]}})");
        files.Put("templates/Loop2.json", R"({"template": "Loop2", "root": {"children": [{"template": "Loop1"}]}})");
        // The stray "]" is the 11th character of the second line, which is the position the
        // expected message names.
        files.Put("templates/Garbled.json", "{\"template\": \"Garbled\",\n \"root\": {]}");
    }

    // Stores the bytes under the scene's name, requests the load and steps the world once so that
    // the request is carried out. Callers can read the final status from the returned operation
    // straight away.
    std::shared_ptr<SceneLoadOp> Load(const std::string& name, const std::string& bytes,
                                      LoadMode mode = LoadMode::Single) {
        files.Put("scenes/" + name + ".json", bytes);
        auto op = world.LoadScene(name, mode);
        world.Step(1 / 60.f);
        return op;
    }

    // The order of these members matters: templates and loader hold on to files, and world is
    // given a pointer to loader. Destruction runs in reverse, so world goes before the loader it
    // uses.
    MemorySource files;
    TemplateLibrary templates{files};
    SceneFileLoader loader{files, templates};
    World world;
    LogCapture log;
};

// One fault, the report it must produce and, optionally, a check on what survived it. Leaving rest
// out means that only the report and the survivor are checked.
struct BrokenCase {
    const char* name;
    const char* objects;  // entries put before the survivor
    const char* file;     // where the fault is reported
    // Compared whole, so an empty string means a problem that names no object path.
    const char* path;     // the object path it names
    const char* fragment; // part of the message
    std::function<void(World&)> rest = nullptr; // what must still have loaded
};

const char* const kScene = "scenes/s.json";

// Also finds inactive objects. Gives null both when the path leads nowhere and when the object has
// no TestGadget.
TestGadget* GadgetAt(World& w, const char* path) {
    Object* o = w.FindIncludingInactive(path);
    return o ? o->GetComponent<TestGadget>() : nullptr;
}

// A value that cannot be read leaves its field at the default, which is what many of the checks
// look for: count 3, speed 1.5, steps {9}. A bad list element drops the whole list, so [1, "x", 3]
// does not become {1, 3}. The faulty entry comes first in the scene, which is why messages about
// unnamed entries say objects[0].
const BrokenCase kBrokenCases[] = {
    {"unknown component type", R"({"name": "A", "components": [{"type": "TestGadgte"}, {"type": "TestCounter", "total": 4}]})",
     kScene, "A", "unknown component type \"TestGadgte\" (did you mean \"TestGadget\"?)",
     [](World& w) { EXPECT_EQ(w.Find("A")->GetComponent<TestCounter>()->total, 4); }},
    {"abstract component type", R"({"name": "A", "components": [{"type": "TestAbstract"}]})", kScene, "A",
     "TestAbstract cannot be made on its own"},
    {"component without a type", R"({"name": "A", "components": [{"count": 1}]})", kScene, "A",
     "components[0]: needs a \"type\""},
    {"unknown field", R"({"name": "A", "components": [{"type": "TestGadget", "speeed": 2, "count": 5}]})", kScene, "A",
     "TestGadget has no field \"speeed\" (did you mean \"speed\"?)",
     [](World& w) {
         // The field after the misspelt one is still read.
         EXPECT_EQ(GadgetAt(w, "A")->count, 5);
         // The value 2 given under "speeed" goes nowhere, so speed keeps its default.
         EXPECT_FLOAT_EQ(GadgetAt(w, "A")->speed, 1.5f);
     }},
    {"wrong value type", R"({"name": "A", "components": [{"type": "TestGadget", "count": "seven"}]})", kScene, "A",
     "TestGadget.count: expected a number, got string", [](World& w) { EXPECT_EQ(GadgetAt(w, "A")->count, 3); }},
    {"number out of range", R"({"name": "A", "components": [{"type": "TestGadget", "count": 1e20}]})", kScene, "A",
     "TestGadget.count: expected a whole number in range", [](World& w) { EXPECT_EQ(GadgetAt(w, "A")->count, 3); }},
    {"bad list element keeps the whole default", R"({"name": "A", "components": [{"type": "TestGadget", "steps": [1, "x", 3]}]})",
     kScene, "A", "TestGadget.steps: expected a number",
     [](World& w) { EXPECT_EQ(GadgetAt(w, "A")->steps, (std::vector<int>{9})); }},
    {"bad colour", R"({"name": "A", "components": [{"type": "TestGadget", "tint": "#12"}]})", kScene, "A",
     "TestGadget.tint: expected a colour", [](World& w) { EXPECT_EQ(GadgetAt(w, "A")->tint, Color::White()); }},
    {"unknown enum name", R"({"name": "A", "components": [{"type": "TestGadget", "mood": "Grumpy"}]})", kScene, "A",
     "TestGadget.mood: unknown value \"Grumpy\" (known: Calm, Happy, Sleepy)",
     [](World& w) { EXPECT_EQ(GadgetAt(w, "A")->mood, Mood::Calm); }},
    {"short vector", R"({"name": "A", "components": [{"type": "TestGadget", "offset": [1]}]})", kScene, "A",
     "TestGadget.offset: expected 2 to 2 numbers",
     [](World& w) { EXPECT_EQ(GadgetAt(w, "A")->offset, (Vec2{0.5f, 0.5f})); }},
    {"field given twice", R"({"name": "A", "components": [{"type": "TestGadget", "fields": {"count": 1}, "count": 2}]})",
     kScene, "A", "TestGadget.count is given twice; the first value is kept",
     [](World& w) { EXPECT_EQ(GadgetAt(w, "A")->count, 1); }},
    {"enabled not a flag", R"({"name": "A", "components": [{"type": "TestGadget", "enabled": "no"}]})", kScene, "A",
     "TestGadget.enabled: expected true or false"},

    {"dangling reference below a root",
     R"({"name": "Farm"}, {"name": "A", "components": [{"type": "TestGadget", "buddy": "Farm/Plot9"}]})", kScene, "A",
     "TestGadget.buddy: no object \"Farm/Plot9\" (Farm has no child \"Plot9\")",
     [](World& w) { EXPECT_FALSE(GadgetAt(w, "A")->buddy); }},
    {"dangling reference to a root", R"({"name": "A", "components": [{"type": "TestGadget", "buddy": "Nowhere"}]})",
     kScene, "A", "no object \"Nowhere\" (no root object is named \"Nowhere\")"},
    {"reference that is not a path", R"({"name": "A", "components": [{"type": "TestGadget", "stops": [5]}]})", kScene,
     "A", "TestGadget.stops: expected an object path, got number"},
    {"malformed path", R"({"name": "A", "components": [{"type": "TestGadget", "buddy": "A//B"}]})", kScene, "A",
     "malformed object path \"A//B\""},
    {"template root path in a scene", R"({"name": "A", "components": [{"type": "TestGadget", "buddy": "."}]})",
     kScene, "A", "names a template's root"},
    {"ambiguous path", R"({"name": "Twin"}, {"name": "Twin"}, {"name": "A", "components": [{"type": "TestGadget", "buddy": "Twin"}]})",
     kScene, "A", "is ambiguous: 2 root objects are named \"Twin\""},
    {"component reference to an object without one",
     R"({"name": "A", "components": [{"type": "TestGadget", "counter": "Survivor"}]})", kScene, "A",
     "TestGadget.counter: object Survivor has no TestCounter",
     [](World& w) { EXPECT_FALSE(GadgetAt(w, "A")->counter); }},

    {"missing template in a field", R"({"name": "A", "components": [{"type": "TestGadget", "effect": "Nope"}]})",
     kScene, "A", "TestGadget.effect: template \"Nope\" is missing (no templates/Nope.json)"},
    {"template name that climbs out", R"({"name": "A", "components": [{"type": "TestGadget", "effect": "../secret"}]})",
     kScene, "A", "may not contain \".\" or \"..\" parts"},
    {"missing template copy", R"({"template": "Nope", "name": "Ghost"})", kScene, "",
     "Ghost: template \"Nope\" is missing (no templates/Nope.json); the object is left out",
     [](World& w) { EXPECT_FALSE(w.FindIncludingInactive("Ghost")); }},
    {"template that includes itself", R"({"template": "Loop1", "name": "L"})", "templates/Loop2.json", "Loop2",
     "children[0]: template \"Loop1\" includes itself (Loop1 -> Loop2 -> Loop1)",
     [](World& w) { EXPECT_TRUE(w.Find("L/Loop2")) << "what could be built is kept"; }},
    {"template that is not JSON", R"({"template": "Garbled", "name": "G"})", "templates/Garbled.json", "",
     "not valid JSON: parse error at line 2, column 11"},
    {"copy of a template that is not JSON", R"({"template": "Garbled", "name": "G"})", kScene, "",
     "G: template \"Garbled\" failed to load"},

    {"unknown object key", R"({"name": "A", "posiiton": [1, 2]})", kScene, "A",
     "unknown key \"posiiton\" (did you mean \"position\"?)"},
    {"bad position", R"({"name": "A", "position": "left"})", kScene, "A", "position: expected a list of numbers",
     [](World& w) { EXPECT_EQ(w.Find("A")->LocalPosition(), (Vec3{0, 0, 0})); }},
    {"bad active flag", R"({"name": "A", "active": "yes"})", kScene, "A", "active: expected true or false"},
    {"name that is not text", R"({"name": 5})", kScene, "", "objects[0]: \"name\" must be non-empty text"},
    {"name with a slash", R"({"name": "a/b"})", kScene, "a/b", "a name with \"/\" cannot be reached by a path"},
    {"entry that is not an object", R"(42)", kScene, "", "objects[0]: expected an object, got number"},
    {"children not a list", R"({"name": "A", "children": {"name": "B"}})", kScene, "A", "\"children\" must be a list"},
    {"components not a list", R"({"name": "A", "components": {"type": "TestGadget"}})", kScene, "A",
     "\"components\" must be a list"},

    {"binding without op", R"({"name": "A", "components": [{"type": "TestGadget", "onFire": [{"target": "A"}]}]})",
     kScene, "A", "TestGadget.onFire: an event binding needs \"target\" and \"op\""},
    {"binding to an undeclared operation",
     R"({"name": "A", "components": [{"type": "TestCounter"}, {"type": "TestGadget", "onFire": [{"target": "A", "component": "TestCounter", "op": "Ad"}]}]})",
     kScene, "A", "TestGadget.onFire: no TestCounter on A declares operation \"Ad\" (did you mean \"Add\"?)"},
    {"binding to an unknown component type",
     R"({"name": "A", "components": [{"type": "TestGadget", "onFire": [{"target": "A", "component": "TestCountr", "op": "Add"}]}]})",
     kScene, "A", "wired to unknown component type \"TestCountr\""},
    {"binding to a component the target lacks",
     R"({"name": "A", "components": [{"type": "TestGadget", "onFire": [{"target": "A", "component": "TestTimer", "op": "Add"}]}]})",
     kScene, "A", "wired to TestTimer on A, which has none"},
    {"binding with an unknown key",
     R"({"name": "A", "components": [{"type": "TestCounter"}, {"type": "TestGadget", "onFire": [{"target": "A", "op": "Add", "argument": 1}]}]})",
     kScene, "A", "binding 0 has unknown key \"argument\" (did you mean \"arg\"?)"},
    {"binding to a dangling target",
     R"({"name": "A", "components": [{"type": "TestGadget", "onFire": [{"target": "Gone", "op": "Add"}]}]})", kScene,
     "A", "TestGadget.onFire: no object \"Gone\""},

    {"override of a missing child", R"({"template": "Star", "name": "S", "overrides": {"Glo": {"active": false}}})",
     kScene, "S", "override of \"Glo\": no object \"Glo\" (S has no child \"Glo\") in template Star"},
    {"override of a missing component", R"({"template": "Star", "name": "S", "overrides": {"Glow": {"TestTimer": {"seconds": 1}}}})",
     kScene, "S/Glow", "no TestTimer here to override"},
    {"override of an unknown key", R"({"template": "Star", "name": "S", "overrides": {"Glow": {"visible": false}}})",
     kScene, "S/Glow", "override names \"visible\", neither a component type"},
    {"override with a bad value", R"({"template": "Star", "name": "S", "overrides": {"Glow": {"TestGadget": {"count": true}}}})",
     kScene, "S/Glow", "TestGadget.count: expected a number, got boolean",
     [](World& w) { EXPECT_EQ(GadgetAt(w, "S/Glow")->count, 3); }},
    {"overrides on a plain object", R"({"name": "A", "overrides": {}})", kScene, "A",
     "\"overrides\" belong to template copies"},
};

// Joins the in-memory world with the table parameter, so each case gets its own files, world and
// log.
class BrokenSceneFiles : public MemoryScenes, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneFiles, ReportTheFaultWithFileAndPathAndLoadTheRest) {
    const BrokenCase& c = GetParam();
    // The faulty entries are placed inside the list ahead of Survivor, so Survivor loads only if
    // the loader gets past them. An entry of 42 gives "objects": [42, {"name": "Survivor", ...}].
    std::string bytes = std::string(R"({"scene": "s", "objects": [)") + c.objects +
                        R"(, {"name": "Survivor", "components": [{"type": "TestGadget", "count": 42}]}]})";
    auto op = Load("s", bytes);
    // A fault inside the scene does not fail the load; the message shows the error if it does.
    ASSERT_EQ(op->status, LoadStatus::Succeeded) << op->error;
    // The pointer refers to the loader's own list, so it is used before anything else is loaded.
    const LoadProblem* p = FindProblem(loader.Problems(), c.file, c.path, c.fragment);
    ASSERT_TRUE(p) << "wanted " << c.file << ": " << c.path << ": ..." << c.fragment << "...\ngot:\n"
                   << Describe(loader.Problems());
    EXPECT_TRUE(log.Contains(p->Text())) << "each problem is logged";
    auto* survivor = GadgetAt(world, "Survivor");
    ASSERT_TRUE(survivor) << "the rest of the scene loads";
    // 42 differs from the default of 3, so this shows that Survivor's field was read and not
    // merely that the object was made.
    EXPECT_EQ(survivor->count, 42);
    if (c.rest) c.rest(world);
    // A further frame runs the hooks of whatever was loaded, which would bring out a half-built
    // object.
    world.Step(1 / 60.f); // and plays
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenSceneFiles, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             std::string n;
                             for (const char* ch = info.param.name; *ch; ++ch)
                                 n += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                             return n;
                         });

// ---- files that cannot load at all -------------------------------------

struct FailingCase {
    // Turned into the test's name below, so it must stay unique once its spaces become
    // underscores.
    const char* name;
    // A std::string and not a char pointer, because one case contains zero bytes and would
    // otherwise end early.
    std::string bytes;
    const char* fragment;
};

// In the syntax error case the second comma is the 15th character of the third line. The binary
// case passes its length of 10 explicitly so that its trailing zero bytes are kept.
const FailingCase kFailingCases[] = {
    {"syntax error", "{\"scene\": \"s\",\n \"objects\": [\n {\"name\": \"A\",, }]}", "line 3, column 15"},
    {"empty file", "", "not valid JSON"},
    {"cut short", "{\"scene\": \"s\", \"objects\": [{\"name\"", "not valid JSON"},
    {"not an object", "[1, 2]", "expected {\"scene\": name, \"objects\": [...]}, got array"},
    {"binary noise", std::string("\x89PNG\r\n\x1a\n\x00\x00", 10), "not valid JSON"},
};

class UnloadableSceneFiles : public MemoryScenes, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(UnloadableSceneFiles, FailWithAClearErrorAndLeaveTheOpenSceneAlone) {
    // A good scene is opened first, so that there is something a failed load could damage.
    ASSERT_EQ(Load("home", R"({"scene": "home", "objects": [{"name": "Keep"}]})")->status, LoadStatus::Succeeded);
    const FailingCase& c = GetParam();
    // Loaded additively, so the open scene is meant to stay whatever the outcome.
    auto op = Load("s", c.bytes, LoadMode::Additive);
    EXPECT_EQ(op->status, LoadStatus::Failed);
    EXPECT_NE(op->error.find("scenes/s.json"), std::string::npos) << op->error;
    EXPECT_NE(op->error.find(c.fragment), std::string::npos) << op->error;
    EXPECT_TRUE(log.Contains("scene s failed to load: scenes/s.json"));
    ASSERT_TRUE(world.ActiveScene());
    // The failed scene must not become the active one.
    EXPECT_EQ(world.ActiveScene()->Name(), "home");
    EXPECT_TRUE(world.Find("Keep"));
    // Only Keep is alive; an object left over from the failed load would raise the count.
    EXPECT_EQ(world.LiveObjectCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, UnloadableSceneFiles, ::testing::ValuesIn(kFailingCases),
                         [](const ::testing::TestParamInfo<FailingCase>& info) {
                             // Same naming rule as for the broken cases: "cut short" becomes
                             // cut_short.
                             std::string n;
                             for (const char* ch = info.param.name; *ch; ++ch)
                                 n += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                             return n;
                         });

TEST_F(MemoryScenes, MissingOrUnsafeSceneNamesAreRefused) {
    EXPECT_FALSE(loader.HasScene("nothing"));
    EXPECT_FALSE(loader.HasScene("../scenes/x"));
    EXPECT_FALSE(loader.HasScene(""));
    // A scene with an empty list is valid and loads, which sets an ordinary name apart from the
    // refused ones.
    auto op = Load("fine", R"({"scene": "fine", "objects": []})");
    EXPECT_EQ(op->status, LoadStatus::Succeeded);
    Scene& s = world.CreateScene("direct");
    std::string error;
    // Calls the loader directly, without HasScene or the world in between, to show that BuildScene
    // checks the name itself.
    EXPECT_FALSE(loader.BuildScene("../fine", s, error));
    EXPECT_NE(error.find("bad scene name"), std::string::npos) << error;
}

TEST_F(MemoryScenes, TopLevelFaultsAreReportedAndTheSceneStillLoads) {
    // Two faults at once: the name inside the file differs from the name it was loaded under, and
    // "objets" is an unknown key beside the real list. Both are reported and A still loads.
    auto op = Load("s", R"({"scene": "other", "objets": [], "objects": [{"name": "A"}]})");
    ASSERT_EQ(op->status, LoadStatus::Succeeded);
    auto& p = loader.Problems();
    EXPECT_TRUE(FindProblem(p, kScene, "", "names scene \"other\" but is read as \"s\"")) << Describe(p);
    EXPECT_TRUE(FindProblem(p, kScene, "", "unknown key \"objets\"")) << Describe(p);
    EXPECT_TRUE(world.Find("A"));

    // A missing list counts as an empty scene, not as a failed load.
    op = Load("t", R"({"scene": "t"})");
    ASSERT_EQ(op->status, LoadStatus::Succeeded);
    EXPECT_TRUE(FindProblem(loader.Problems(), "scenes/t.json", "", "no \"objects\" list; the scene is empty"));
    // A single object where a list belongs is reported in the same way, and the load again
    // succeeds.
    op = Load("u", R"({"scene": "u", "objects": {"name": "A"}})");
    ASSERT_EQ(op->status, LoadStatus::Succeeded);
    EXPECT_TRUE(FindProblem(loader.Problems(), "scenes/u.json", "", "\"objects\" must be a list"));
}

TEST_F(MemoryScenes, TemplateFileFaults) {
    files.Put("templates/NoRoot.json", R"({"template": "NoRoot"})");
    files.Put("templates/Odd.json", R"({"template": "Even", "extra": 1, "root": {"name": "R"}})");
    std::string why;
    // The reason handed back through why is worded differently from the entry in Problems(), so
    // both are checked.
    EXPECT_FALSE(templates.Get("NoRoot", nullptr, &why));
    EXPECT_NE(why.find("has no root object"), std::string::npos) << why;
    // The file name decides what a template is called; the "Even" inside is only reported as a
    // mismatch.
    TemplateRef odd = templates.Get("Odd");
    ASSERT_TRUE(odd) << "a misnamed template still loads";
    EXPECT_EQ(odd->Root().Name(), "R");
    auto& p = templates.Problems();
    EXPECT_TRUE(FindProblem(p, "templates/NoRoot.json", "", "expected {\"template\": name, \"root\": {object}}"))
        << Describe(p);
    EXPECT_TRUE(FindProblem(p, "templates/Odd.json", "", "names template \"Even\" but is read as \"Odd\"")) << Describe(p);
    EXPECT_TRUE(FindProblem(p, "templates/Odd.json", "", "unknown key \"extra\"")) << Describe(p);
}

// A template named in a field is a reference and may form a cycle, while a template used as an
// object is contained and may not. Egg and Chick refer to each other and Firework to itself, all
// without a problem; Matryoshka has itself as its root and is reported.
TEST_F(MemoryScenes, TemplatesMayNameEachOtherButNotContainEachOther) {
    files.Put("templates/Egg.json", R"({"template": "Egg", "root": {"components": [{"type": "TestSpawner", "prefab": "Chick"}]}})");
    files.Put("templates/Chick.json", R"({"template": "Chick", "root": {"components": [{"type": "TestSpawner", "prefab": "Egg"}]}})");
    files.Put("templates/Firework.json", R"({"template": "Firework", "root": {"components": [{"type": "TestSpawner", "prefab": "Firework"}]}})");
    files.Put("templates/Matryoshka.json", R"({"template": "Matryoshka", "root": {"template": "Matryoshka"}})");
    TemplateRef egg = templates.Get("Egg");
    TemplateRef chick = templates.Get("Chick");
    TemplateRef firework = templates.Get("Firework");
    ASSERT_TRUE(egg && chick && firework);
    // Has to come before Matryoshka is loaded, since that adds a problem to the same list.
    EXPECT_TRUE(templates.Problems().empty()) << Describe(templates.Problems());
    // Both ends of the cycle must resolve to the very templates that Get returned.
    EXPECT_EQ(egg->Root().GetComponent<TestSpawner>()->prefab, chick);
    EXPECT_EQ(chick->Root().GetComponent<TestSpawner>()->prefab, egg);
    EXPECT_EQ(firework->Root().GetComponent<TestSpawner>()->prefab, firework);

    world.CreateScene("s");
    Object* e = world.Instantiate(*egg);
    e->GetComponent<TestSpawner>()->Spawn();
    // at throws if Spawn added nothing, so the test fails here and does not read past the end.
    Object* c = e->GetComponent<TestSpawner>()->spawned.at(0).Get();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Name(), "Chick");
    // The spawned copy still refers to the Egg template, so the chain could go on from here.
    EXPECT_EQ(c->GetComponent<TestSpawner>()->prefab, egg);

    std::string why;
    TemplateRef doll = templates.Get("Matryoshka", nullptr, &why);
    ASSERT_TRUE(doll) << "the template loads without the copy of itself";
    EXPECT_TRUE(FindProblem(templates.Problems(), "templates/Matryoshka.json", "",
                            "template \"Matryoshka\" includes itself (Matryoshka -> Matryoshka)"))
        << Describe(templates.Problems());
}

TEST_F(MemoryScenes, TemplatePathsStartBelowTheRoot) {
    // Three ways to write a path: "Lamp/Bulb" repeats the root's own name and is refused, "Bulb"
    // finds the child, and "." means the root itself. In a scene file "." is a fault, as the table
    // above shows.
    files.Put("templates/Lamp.json", R"({"template": "Lamp", "root": {
        "components": [{"type": "TestGadget", "buddy": "Lamp/Bulb", "stops": ["Bulb", "."]}],
        "children": [{"name": "Bulb"}]}})");
    TemplateRef lamp = templates.Get("Lamp");
    ASSERT_TRUE(lamp);
    auto* g = lamp->Root().GetComponent<TestGadget>();
    // The refused path leaves the reference empty, although a Bulb exists.
    EXPECT_FALSE(g->buddy);
    ASSERT_EQ(g->stops.size(), 2u);
    // Compared by address, so the references must lead to the template's own objects.
    EXPECT_EQ(g->stops[0].Get(), lamp->Root().Find("Bulb"));
    EXPECT_EQ(g->stops[1].Get(), &lamp->Root());
    EXPECT_TRUE(FindProblem(templates.Problems(), "templates/Lamp.json", "Lamp",
                            "paths in a template start below its root"))
        << Describe(templates.Problems());
}

TEST_F(MemoryScenes, ABrokenTemplateUsedManyTimesIsReportedOnce) {
    // Uses the broken template three times, as two copies and once in a field, so one report
    // cannot be put down to a single use.
    auto op = Load("s", R"({"scene": "s", "objects": [{"template": "Garbled", "name": "G1"},
        {"template": "Garbled", "name": "G2"}, {"name": "A", "components": [{"type": "TestGadget", "effect": "Garbled"}]}]})");
    ASSERT_EQ(op->status, LoadStatus::Succeeded);
    int inReport = 0;
    // Adds the result of the comparison, 1 for each problem filed under the template itself; the
    // problems of the entries that use it are filed under the scene.
    for (auto& p : loader.Problems()) inReport += p.file == "templates/Garbled.json";
    EXPECT_EQ(inReport, 1) << Describe(loader.Problems());
    int inLog = 0;
    for (auto& line : log.Lines()) inLog += line.text.find("templates/Garbled.json: not valid JSON") != std::string::npos;
    EXPECT_EQ(inLog, 1);

    // a second scene using it still hears of it, without a second log line
    op = Load("t", R"({"scene": "t", "objects": [{"template": "Garbled"}]})");
    // The template was already tried for the first scene, yet its fault must still show up in the
    // report of this load.
    EXPECT_TRUE(FindProblem(loader.Problems(), "templates/Garbled.json", "", "not valid JSON"));
    inLog = 0;
    for (auto& line : log.Lines()) inLog += line.text.find("templates/Garbled.json: not valid JSON") != std::string::npos;
    EXPECT_EQ(inLog, 1);
}

TEST_F(MemoryScenes, DeepNestingIsCutOffInsteadOfExhaustingTheStack) {
    std::string nested = R"({"name": "Top")";
    // Each round opens one more child, and the next loop closes them all again, so the JSON is
    // well formed and only its depth of 5000 is unusual.
    for (int i = 0; i < 5000; ++i) nested += R"(, "children": [{"name": "N")";
    for (int i = 0; i < 5000; ++i) nested += "}]";
    nested += "}";
    auto op = Load("s", R"({"scene": "s", "objects": [)" + nested + R"(, {"name": "After"}]})");
    ASSERT_EQ(op->status, LoadStatus::Succeeded) << op->error;
    bool cut = false;
    // The flag collects over all problems, as the cut is looked for by its message, not by its
    // place.
    for (auto& p : loader.Problems()) cut |= p.message.find("nested deeper than") != std::string::npos;
    EXPECT_TRUE(cut) << Describe(loader.Problems());
    // The upper levels are kept; only what lies below the limit is dropped.
    EXPECT_TRUE(world.Find("Top/N/N"));
    // The entry after the deep one shows that the loader carried on with the rest of the list.
    EXPECT_TRUE(world.Find("After"));
}

TEST_F(MemoryScenes, HugeFaultCountsAreKeptButLoggedInPart) {
    std::string objects;
    for (int i = 0; i < 500; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "A)" + std::to_string(i) + R"(", "bogus": 1})";
    auto op = Load("s", R"({"scene": "s", "objects": [)" + objects + "]}");
    ASSERT_EQ(op->status, LoadStatus::Succeeded);
    EXPECT_EQ(loader.Problems().size(), 500u);
    // The list keeps all 500 problems, but at least 399 of them must not appear as warnings.
    EXPECT_LE(log.CountAt(LogLevel::Warning), 101);
    EXPECT_TRUE(log.Contains("further problems of this load are not logged"));
}

// ---- mangled bytes --------------------------------------------------------

std::string ReadFixture(const std::string& rel) {
    // Without the variable the path starts at the working directory. A file that cannot be opened
    // yields an empty string, which the caller has to check for.
    const char* src = std::getenv("MIREL_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/tests/platform/core/fixtures/scene_files/good/" + rel,
                     std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Mangles two good files at random and hands them to the checkers. The outcome of a mangled file
// is not looked at: the test passes if each call returns.
TEST(SceneFileBytes, MangledFilesNeverCrashTheLoader) {
    RegisterSceneFileTestTypes();
    // Most rounds would otherwise print problems; the setting is global, so it is switched back at
    // the end.
    SetLogToStderr(false);
    const std::string scene = ReadFixture("scenes/playground.json");
    const std::string star = ReadFixture("templates/Star.json");
    // An unread fixture would make the rounds pointless, since empty text gets no edits.
    ASSERT_FALSE(scene.empty());
    ASSERT_FALSE(star.empty());
    const char* src = std::getenv("MIREL_SOURCE_DIR");
    FolderSource templateFiles(std::string(src ? src : ".") + "/tests/platform/core/fixtures/scene_files/good");

    // The untouched scene must be free of problems, so the mangling starts from a good file.
    EXPECT_TRUE(CheckSceneBytes(scene, &templateFiles).empty()) << Describe(CheckSceneBytes(scene, &templateFiles));
    // A fixed seed makes a failing round repeatable. The output of mt19937 is set by the standard,
    // and plain remainders are used below because the library's distributions may differ between
    // platforms.
    std::mt19937 rng(20261223);
    // Pieces the format itself uses, so that some edits still parse as JSON and reach the code
    // that reads objects, templates and paths.
    const std::string tokens[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "0", "-1e999", "\"..\"", "\"TestGadget\"",
                                  "\"template\"", "\"Star\"", "\"children\"", "\"overrides\"", "\".\"", "\"/\""};
    // MIREL_FUZZ_ROUNDS runs longer by hand
    const char* roundsText = std::getenv("MIREL_FUZZ_ROUNDS");
    const int rounds = roundsText ? std::atoi(roundsText) : 400;
    for (int round = 0; round < rounds; ++round) {
        // Even rounds take the template and odd ones the scene; the check at the end of the loop
        // relies on the same split.
        std::string s = round % 2 ? scene : star;
        int edits = 1 + int(rng() % 4);
        // Stops once the text is empty, because the remainder by its size would then divide by
        // zero.
        for (int e = 0; e < edits && !s.empty(); ++e) {
            size_t at = rng() % s.size();
            switch (rng() % 4) {
            // The break leaves only the switch, so further edits may follow; a cut at 0 empties
            // the text.
            case 0: s.resize(at); break;                                          // cut short
            case 1: s[at] = char(rng() % 256); break;                             // flip a byte
            case 2: s.insert(at, tokens[rng() % std::size(tokens)]); break;       // stray token
            // Drops up to 39 bytes, limited to what is left after at.
            case 3: s.erase(at, std::min<size_t>(s.size() - at, rng() % 40)); break; // drop a run
            }
        }
        if (round % 2) CheckSceneBytes(s, &templateFiles);
        else CheckTemplateBytes(s);
    }
    SetLogToStderr(true);
}

} // namespace

// Destruction, handles, scenes, templates and finding (engine rules 1, 2, 9).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "tests/platform/core/test_components.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Builds scenes from code: name -> builder.
class CodeScenes : public SceneLoader {
public:
    // A builder reports failure by returning false, which BuildScene turns into an error text. An
    // exception is not caught here and passes on to the caller.
    std::map<std::string, std::function<bool(Scene&, World&)>> builders;
    bool HasScene(const std::string& n) const override { return builders.count(n) > 0; }
    // The name must be one HasScene accepts: for another, builders[n] would insert an empty
    // function, and calling that throws std::bad_function_call.
    bool BuildScene(const std::string& n, Scene& s, std::string& error) override {
        if (!builders[n](s, s.GetWorld())) {
            error = "builder refused";
            return false;
        }
        return true;
    }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is a static shared by all tests of the process, so entries left by an
        // earlier test would break the exact comparisons below.
        Journal().clear();
        world.SetSceneLoader(&scenes);
        for (std::string name : {"home", "select", "game"})
            scenes.builders[name] = [name](Scene&, World& w) {
                w.CreateObject(name + "Root")->AddComponent<Recorder>()->label = name;
                return true;
            };
        scenes.builders["broken"] = [](Scene&, World& w) {
            // An object is made before refusing, so that tests can tell whether a half-built scene
            // is cleared away.
            w.CreateObject("half")->AddComponent<Recorder>()->label = "half";
            return false;
        };
    }
    World world;
    CodeScenes scenes;
};

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
    world.CreateScene("s");
    Object* o = world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    Handle<Object> ho(o);
    Handle<Recorder> hr(r);
    struct Destroyer : Component {
        Object* victim = nullptr;
        bool sawAliveAfterDestroy = false;
        void OnUpdate() override {
            GetWorld()->Destroy(victim);
            // A fresh handle is taken straight after Destroy, in the same update: it must still
            // find the victim, since destruction only takes effect when the frame ends.
            sawAliveAfterDestroy = Handle<Object>(victim).Get() != nullptr;
        }
    };
    auto* d = world.CreateObject("d")->AddComponent<Destroyer>();
    d->victim = o;
    world.Step(0.016f);
    EXPECT_TRUE(d->sawAliveAfterDestroy);
    // From here o and r point to freed objects, so only the handles may be asked. d was not
    // destroyed and can still be read.
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_EQ(world.Find("o"), nullptr);
    // The disable entry is only searched for, but as the last entry must be the destroy, it is
    // bound to come earlier.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "r:disable"), Journal().end());
    EXPECT_EQ(Journal().back(), "r:destroy");
}

TEST_F(WorldTest, DelayedDestroyWaitsForScaledTime) {
    world.CreateScene("s");
    Object* o = world.CreateObject("o");
    Handle<Object> h(o);
    world.Destroy(o, 0.5f);
    // 29 steps of 1/60 s make about 0.483 s, short of the 0.5 s delay. The 30th step reaches it,
    // and the object goes in that same step.
    for (int i = 0; i < 29; ++i) world.Step(1 / 60.f);
    EXPECT_TRUE(h);
    world.Step(1 / 60.f);
    EXPECT_FALSE(h);
}

TEST_F(WorldTest, DestroyingAParentTakesChildrenAndDestroyInsideOnDestroyIsHandled) {
    world.CreateScene("s");
    Object* p = world.CreateObject("p");
    Object* c = world.CreateObject("c", p);
    Object* other = world.CreateObject("other");
    struct Chain : Component {
        Object* next = nullptr;
        // Asks for another destruction while one is being carried out. The victim is neither a
        // child nor a sibling under p, so it can only go through this call.
        void OnDestroy() override { GetWorld()->Destroy(next); }
    };
    c->AddComponent<Chain>()->next = other;
    Handle<Object> hc(c), hother(other);
    world.Destroy(p);
    // A single step has to clear the parent, its child and the object the child's OnDestroy asked
    // for, without leaving the last one to a later frame.
    world.Step(0.016f);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hother);
}

TEST_F(WorldTest, DestroyComponentAloneKeepsTheObject) {
    world.CreateScene("s");
    Object* o = world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    Handle<Recorder> h(r);
    world.Destroy(r);
    world.Step(0.016f);
    EXPECT_FALSE(h);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(world.Find("o"));
}

TEST_F(WorldTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    world.LoadScene("home");
    world.Step(0.016f);
    ASSERT_TRUE(world.ActiveScene());
    EXPECT_EQ(world.ActiveScene()->Name(), "home");
    Object* service = world.CreateObject("Service");
    // The service was created in the active scene, home, so without this call it would go the way
    // of homeRoot when select replaces that scene.
    world.KeepAcrossScenes(service);
    Handle<Object> hs(service), hhome(world.Find("homeRoot"));
    auto op = world.LoadScene("select");
    // LoadScene only queues the load. The operation is finished by the next Step, so its status
    // and the new active scene are read after that.
    EXPECT_FALSE(op->IsDone());
    world.Step(0.016f);
    EXPECT_EQ(op->status, LoadStatus::Succeeded);
    EXPECT_EQ(world.ActiveScene()->Name(), "select");
    EXPECT_TRUE(hs);
    EXPECT_FALSE(hhome);
    EXPECT_TRUE(world.Find("Service"));
}

TEST_F(WorldTest, AdditiveLoadMakesTheNewSceneActive) {
    world.LoadScene("select");
    world.Step(0.016f);
    // The mode has to be given, as a load without one replaces the open scenes and selectRoot
    // would be gone.
    auto op = world.LoadScene("game", LoadMode::Additive);
    world.Step(0.016f);
    ASSERT_EQ(op->status, LoadStatus::Succeeded);
    EXPECT_EQ(world.ActiveScene()->Name(), "game");
    EXPECT_TRUE(world.Find("selectRoot"));
    EXPECT_TRUE(world.Find("gameRoot"));
    // new objects go into the active scene
    EXPECT_EQ(world.CreateObject("x")->GetScene()->Name(), "game");
}

TEST_F(WorldTest, FailedOrUnknownLoadsFailAndLeaveNothingBehind) {
    world.LoadScene("home");
    world.Step(0.016f);
    LogCapture log;
    auto missing = world.LoadScene("nowhere", LoadMode::Additive);
    // Both failures are queued before one Step: the first, a name without a builder, must not keep
    // the second from being settled in the same frame. The second fails only after it has made an
    // object.
    auto broken = world.LoadScene("broken", LoadMode::Additive);
    world.Step(0.016f);
    EXPECT_EQ(missing->status, LoadStatus::Failed);
    EXPECT_EQ(broken->status, LoadStatus::Failed);
    EXPECT_EQ(world.FindIncludingInactive("half"), nullptr);
    EXPECT_EQ(world.ActiveScene()->Name(), "home");
    EXPECT_TRUE(log.Contains("nowhere"));
    world.Step(0.016f); // nothing dangles in the frame lists
}

TEST_F(WorldTest, ASingleLoadThatFailsKeepsTheOpenScene) {
    world.LoadScene("home");
    world.Step(0.016f);
    // A scene's objects get OnStart in the step after the one that loads them. Without this extra
    // step, "home:start" would land in the journal after the clear and the check for an empty
    // journal would fail.
    world.Step(0.016f); // home's first frame
    Journal().clear();
    LogCapture log;
    auto op = world.LoadScene("broken");
    world.Step(0.016f);
    EXPECT_EQ(op->status, LoadStatus::Failed);
    ASSERT_TRUE(world.ActiveScene());
    EXPECT_EQ(world.ActiveScene()->Name(), "home");
    EXPECT_TRUE(world.Find("homeRoot"));
    EXPECT_TRUE(Journal().empty()) << "the open scene saw no hooks";
}

// A loader that fails in any way, even one that began a construction block
// of its own and never ended it, leaves the world able to run hooks: the
// next component added gets its OnCreate at once, and the next load works.
TEST_F(WorldTest, AFailedLoaderNeverLeavesTheWorldUnderConstruction) {
    struct Case {
        const char* what;
        std::function<bool(Scene&, World&)> build;
    };
    const Case cases[] = {
        {"throws", [](Scene&, World& w) -> bool {
             // The object made before the throw must be gone after the failed load, just as when a
             // builder returns false.
             w.CreateObject("half");
             throw std::runtime_error("broken file");
         }},
        {"begins a block and throws", [](Scene&, World& w) -> bool {
             w.BeginConstruction();
             w.CreateObject("half");
             throw std::runtime_error("broken file");
         }},
        {"begins two blocks and throws something odd", [](Scene&, World& w) -> bool {
             w.BeginConstruction();
             w.BeginConstruction();
             // An int is not a std::exception, so a handler for that type alone would miss it.
             // With two blocks open, closing just one would still leave the world under
             // construction.
             throw 7;
         }},
        {"begins a block and refuses", [](Scene&, World& w) {
             // This one leaves by a normal return, so closing the block cannot depend on an
             // exception having been caught.
             w.BeginConstruction();
             return false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world and loader, so a block left open by one case cannot spoil
        // the next.
        World w;
        CodeScenes loader;
        loader.builders["bad"] = c.build;
        loader.builders["good"] = [](Scene&, World& w) {
            w.CreateObject("goodRoot")->AddComponent<Recorder>()->label = "good";
            return true;
        };
        w.SetSceneLoader(&loader);
        w.CreateScene("open");
        LogCapture log;
        auto op = w.LoadScene("bad", LoadMode::Additive);
        w.Step(1 / 60.f);
        EXPECT_EQ(op->status, LoadStatus::Failed);
        EXPECT_TRUE(log.Contains("scene bad failed to load"));
        EXPECT_EQ(w.FindIncludingInactive("half"), nullptr);

        Journal().clear();
        w.CreateObject("later")->AddComponent<Recorder>(); // hooks at once, under its default label
        EXPECT_EQ(Journal(), (std::vector<std::string>{"r:create", "r:enable"}));
        Journal().clear();
        // The load is still pending here, which shows that the hooks checked next come from the
        // Step and not from this call.
        ASSERT_EQ(w.LoadScene("good", LoadMode::Additive)->status, LoadStatus::Pending);
        w.Step(1 / 60.f);
        // "later" has its start in this step before the queued load is carried out. The loaded
        // object then gets create and enable, while its own start waits for a following step.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"r:start", "good:create", "good:enable"}));
    }
}

// A scope closes what it opened however it is left: an exception thrown
// through an inner scope leaves the outer one open, and closing the outer
// one runs the hooks of everything built in both.
TEST_F(WorldTest, AConstructionScopeRestoresTheDepthItFound) {
    world.CreateScene("s");
    Journal().clear();
    {
        ConstructionScope outer(world);
        world.CreateObject("a")->AddComponent<Recorder>()->label = "a";
        try {
            ConstructionScope inner(world);
            world.CreateObject("b")->AddComponent<Recorder>()->label = "b";
            // With outer at depth 1 and inner at 2, this call makes it 3. Leaving inner must go
            // back to 1, the depth it found: stepping down by one would give 2, and closing outer
            // would then run no hooks.
            world.BeginConstruction(); // left open by the failing code
            throw std::runtime_error("failed half way");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(Journal().empty()) << "still inside the outer scope";
    }
    // Hooks held back by a scope run in two passes in creation order: all creates first, then all
    // enables. So an OnEnable can count on the other objects built in the scope having had their
    // OnCreate.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:create", "b:create", "a:enable", "b:enable"}));
    Journal().clear();
    world.CreateObject("c")->AddComponent<Recorder>(); // hooks at once, under its default label
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:create", "r:enable"}));
}

TEST_F(WorldTest, TemplateObjectsAdoptOnlyTemplateObjects) {
    Template tpl("t", std::make_unique<Object>("t"));
    // The returned pointer does not own the child: the template's tree does, and the pointer is
    // good only as long as the template keeps it.
    Object* child = tpl.MutableRoot().AdoptChild(std::make_unique<Object>("part"));
    ASSERT_TRUE(child);
    EXPECT_EQ(child->Parent(), &tpl.MutableRoot());
    EXPECT_EQ(tpl.Root().Find("part"), child);
    world.CreateScene("s");
    LogCapture log;
    // An object living in a world refuses a loose child and returns null; there, children are made
    // through CreateObject with a parent.
    EXPECT_EQ(world.CreateObject("live")->AdoptChild(std::make_unique<Object>("x")), nullptr);
}

TEST_F(WorldTest, TemplateCopyRemapsInternalReferences) {
    world.CreateScene("s");
    Template tpl("Tool", std::make_unique<Object>("Tool"));
    Object& r = tpl.MutableRoot();
    auto* rec = r.AddComponent<Recorder>();
    rec->value = 7;
    Object* outside = world.CreateObject("Outside");
    // The target lies outside the template's tree, so a copy has no counterpart to point to and
    // must keep the reference as it is.
    rec->other = outside;
    Object* a = world.Instantiate(tpl, Vec3{3, 4, 0});
    Object* b = world.Instantiate(tpl);
    EXPECT_EQ(a->Position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(a->GetComponent<Recorder>()->value, 7);
    EXPECT_EQ(a->GetComponent<Recorder>()->other.Get(), outside) << "references outside the copy stay";
    EXPECT_NE(a, b);

    // a live object copied: a reference to its own child points at the copy's child
    Object* src = world.CreateObject("Src");
    Object* srcChild = world.CreateObject("Kid", src);
    src->AddComponent<Recorder>()->other = srcChild;
    // Here the referenced child is copied too, so the reference has to move to the copy's Kid.
    // Left alone, it would tie the copy to the source's child.
    Object* copy = world.Instantiate(*src);
    Object* copyKid = copy->Find("Kid");
    ASSERT_TRUE(copyKid);
    EXPECT_EQ(copy->GetComponent<Recorder>()->other.Get(), copyKid);
}

TEST_F(WorldTest, FindByPathTagAndType) {
    world.CreateScene("s");
    Object* a = world.CreateObject("A");
    Object* b = world.CreateObject("B", a);
    b->SetTag("Seed");
    b->AddComponent<Recorder>();
    EXPECT_EQ(world.Find("A/B"), b);
    EXPECT_EQ(world.FindWithTag("Seed"), b);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
    // Only the parent is hidden. b keeps its own active flag, yet every look-up must skip it,
    // because an object counts as active only if its parents are too.
    a->SetActive(false);
    EXPECT_EQ(world.Find("A/B"), nullptr);
    EXPECT_EQ(world.FindWithTag("Seed"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
}

// Look-ups by type answer from a list the world keeps per type asked for;
// each list must follow every way a component comes and goes, in creation
// order (a stale entry would be a freed component handed to game code).
TEST_F(WorldTest, FindingByTypeFollowsEveryComponentThatComesAndGoes) {
    // Marked does not derive from Component, so finding by it takes a run-time cast from the
    // component to the interface. That needs a polymorphic type, hence the virtual destructor.
    struct Marked { // an interface beside Component, as pointer targets are
        virtual ~Marked() = default;
    };
    struct Plain : Component { std::string label; };
    struct MarkedPlain : Plain, Marked {};
    auto add = [](Object* o, Plain* c, const char* label) {
        c->label = label;
        // The unique_ptr takes over the raw pointer, so the returned one is only for looking and
        // dangles once the component is destroyed.
        o->AddComponent(std::unique_ptr<Component>(c));
        return c;
    };
    scenes.builders["extra"] = [&](Scene&, World& w) {
        add(w.CreateObject("extra"), new Plain, "x");
        return true;
    };
    scenes.builders["refused"] = [&](Scene&, World& w) {
        add(w.CreateObject("half"), new MarkedPlain, "half");
        return false;
    };
    auto plain = [&](bool inactive) {
        std::string out;
        for (Plain* p : world.FindObjectsOfType<Plain>(inactive)) out += p->label;
        return out;
    };
    auto marked = [&] {
        std::string out;
        // Marked and Plain are unrelated bases of MarkedPlain, so getting from one to the other
        // needs a dynamic_cast across the object.
        for (Marked* m : world.FindObjectsOfType<Marked>(true)) out += dynamic_cast<Plain*>(m)->label;
        return out;
    };

    world.CreateScene("s");
    // Asking for both types while the world is empty makes the lists early. Asked for first after
    // the cases, they could be right from a fresh scan and prove nothing about their upkeep.
    EXPECT_EQ(plain(true), ""); // both lists exist from here on
    EXPECT_EQ(marked(), "");
    Object *a = nullptr, *b = nullptr;
    Plain* first = nullptr;
    std::shared_ptr<SceneLoadOp> extra;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string all, active, marked;
    };
    // The cases share one world and build on each other, so their order matters: "abc" loses a to
    // become "bc", then destroying A takes its child C along and leaves "b".
    const Case cases[] = {
        {"added, a child's too", [&] {
             a = world.CreateObject("A");
             b = world.CreateObject("B");
             first = add(a, new Plain, "a");
             add(b, new MarkedPlain, "b");
             add(world.CreateObject("C", a), new Plain, "c");
         }, "abc", "abc", "b"},
        {"a component destroyed", [&] { world.Destroy(first); }, "bc", "bc", "b"},
        {"hidden: kept, but not active", [&] { b->SetActive(false); }, "bc", "c", "b"},
        {"an object destroyed with its child", [&] { world.Destroy(a); }, "b", "", "b"},
        {"a scene that failed to load", [&] { world.LoadScene("refused", LoadMode::Additive, false); }, "b", "", "b"},
        {"a scene loaded", [&] { extra = world.LoadScene("extra", LoadMode::Additive, false); }, "bx", "x", "b"},
        {"the scene unloaded", [&] { world.UnloadScene(extra->scene); }, "b", "", "b"},
        {"added after all that", [&] {
             b->SetActive(true);
             add(b, new MarkedPlain, "d");
         }, "bd", "bd", "bd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        // Destructions and scene loads are only queued by the action, so the lists are compared
        // after the frame that carries them out.
        world.Step(1 / 60.f);
        EXPECT_EQ(plain(true), c.all);
        EXPECT_EQ(plain(false), c.active);
        EXPECT_EQ(marked(), c.marked);
    }
}

TEST_F(WorldTest, ReparentKeepsWorldTransformOrLocal) {
    world.CreateScene("s");
    Object* p = world.CreateObject("p");
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalRotation(90);
    p->SetLocalScale(2);
    Object* c = world.CreateObject("c");
    c->SetLocalPosition({1, 1, 0});
    // Keeping the world place (1, 1) under a parent at (10, 0), turned by 90 and scaled by 2,
    // takes a local position of (0.5, 4.5) and a local scale of 0.5.
    c->SetParent(p, true);
    EXPECT_NEAR(c->Position().x, 1, 1e-4);
    EXPECT_NEAR(c->Position().y, 1, 1e-4);
    EXPECT_NEAR(c->LossyScale().x, 1, 1e-4);
    Object* d = world.CreateObject("d");
    d->SetLocalPosition({1, 0, 0});
    d->SetParent(p, false);
    EXPECT_NEAR(d->Position().x, 10, 1e-4); // rotated by 90 and scaled by 2: (10, 2)
    EXPECT_NEAR(d->Position().y, 2, 1e-4);
    // zero scale is allowed and harmless
    p->SetLocalScale(Vec3{0, 0, 0});
    // Going from world to local undoes the parent's scale, which would mean dividing by zero here;
    // the result must still be a finite number.
    Vec2 local = d->WorldToLocal({5, 5});
    EXPECT_TRUE(std::isfinite(local.x));
    // a parent cannot go under its own child
    LogCapture log;
    // d is already a child of p, so obeying would close a loop in the hierarchy. The call is
    // refused and p stays a root.
    p->SetParent(d);
    EXPECT_EQ(p->Parent(), nullptr);
}

// What is worked out from the hierarchy is kept while its version stands:
// every change to it moves the version, a frame that only plays does not.
TEST_F(WorldTest, StructureVersionMovesWithTheHierarchyOnly) {
    struct Case {
        const char* what;
        std::function<void(World&, Object* a, Object* b)> act;
        bool moves;
    };
    const Case cases[] = {
        {"a frame with nothing made or moved", [](World& w, Object*, Object*) { w.Step(1 / 60.f); }, false},
        {"a position, a scale, a name", [](World&, Object* a, Object*) {
             a->SetLocalPosition({3, 4});
             a->SetLocalScale(2);
             a->SetName("moved");
         }, false},
        {"an object made", [](World& w, Object*, Object*) { w.CreateObject("new"); }, true},
        {"a component added", [](World&, Object* a, Object*) { a->AddComponent<Recorder>(); }, true},
        {"a component disabled", [](World&, Object*, Object* b) { b->GetComponent<Recorder>()->SetEnabled(false); }, true},
        {"an object hidden", [](World&, Object* a, Object*) { a->SetActive(false); }, true},
        {"re-parented", [](World&, Object* a, Object* b) { b->SetParent(a); }, true},
        {"re-ordered", [](World&, Object*, Object* b) { b->SetSiblingIndex(0); }, true},
        {"queued for destruction", [](World& w, Object* a, Object*) { w.Destroy(a); }, true},
        {"a component queued for destruction", [](World& w, Object*, Object* b) { w.Destroy(b->GetComponent<Recorder>()); }, true},
        {"kept across scenes", [](World& w, Object* a, Object*) { w.KeepAcrossScenes(a); }, true},
        {"a scene opened", [](World& w, Object*, Object*) { w.CreateScene("more", false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.CreateScene("test");
        Object* a = w.CreateObject("a");
        Object* b = w.CreateObject("b");
        b->AddComponent<Recorder>();
        // A frame is played before the version is read, so that work left over from the setup
        // cannot be mistaken for an effect of the action.
        w.Step(1 / 60.f);
        std::uint64_t before = w.StructureVersion();
        c.act(w, a, b);
        // No Step follows the action, so queuing a destruction has to move the version by itself,
        // before the object is really gone. Only a difference is asked for, not a size or
        // direction.
        EXPECT_EQ(w.StructureVersion() != before, c.moves);
    }
    // Two worlds never share a version, so a cache kept for one cannot pass for the other.
    World first, second;
    EXPECT_NE(first.StructureVersion(), second.StructureVersion());
}

} // namespace

// Where the monkey presses: every live world area that takes the pointer and
// every interface widget that catches it, at screen points that really hit
// them, and nothing that cannot take a press; contact zones only as places
// to drag to.
#include <gtest/gtest.h>

#include "app/monkey.h"
#include "platform/input/input_system.h"
#include "platform/physics/contact_area.h"
#include "platform/physics/physics_system.h"
#include "platform/render/canvas.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_rect.h"

using namespace engine;
using mirel::FindMonkeyTargets;
using mirel::MonkeyTarget;

namespace {

// Finds the first target with this name, or null. The pointer goes into the caller's vector, so it
// holds only while that vector lives unchanged.
const MonkeyTarget* Named(const std::vector<MonkeyTarget>& targets, const std::string& name) {
    for (auto& t : targets)
        if (t.name == name) return &t;
    return nullptr;
}

// A world with one scene and a fixed 1280 by 768 screen, which the widget positions below are
// chosen to fit: Panel, centred at x 1000 and 300 wide, ends at 1150.
struct Fixture {
    World world;
    Fixture() {
        world.CreateScene("a");
        RenderSystem::Of(world).SetScreenSize(1280, 768);
    }
    void Step() { world.Step(1 / 60.f); }
    InputSystem& Input() { return InputSystem::Of(world); }
};

} // namespace

// Six areas go in and three may come out: Plot and Ball to press, Zone to drop on. Off is
// disabled, Hidden is inactive and FarAway sits at x = 60, so each of those is left out for a
// different reason.
TEST(MonkeyTargets, WorldAreasThatTakeThePointerArePressedWhereTheyAre) {
    Fixture f;
    World& w = f.world;
    auto box = [&](const char* name, Vec2 at) {
        Object* o = w.CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        auto* a = o->AddComponent<BoxArea>();
        a->size = {2, 1};
        return a;
    };
    box("Plot", {3, 2});
    Object* ball = w.CreateObject("Ball");
    ball->SetPosition({-4, -1, 0});
    // A round area tells a real hit from one in its bounding square: a point 0.7 off the centre on
    // both axes is about 0.99 away, outside the 0.8 radius.
    ball->AddComponent<CircleArea>()->radius = 0.8f;
    box("Off", {-2, 3})->SetEnabled(false);
    box("Zone", {0, -3})->pointer = false; // a contact zone only
    box("Hidden", {5, -3})->GetObject().SetActive(false);
    box("FarAway", {60, 0});
    f.Step();

    // The finder is handed a random generator, so the checks run over twenty seeds instead of
    // resting on one draw.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Random rng(seed);
        std::vector<MonkeyTarget> targets = FindMonkeyTargets(w, rng);
        ASSERT_EQ(targets.size(), 3u);
        const MonkeyTarget* zone = Named(targets, "Zone");
        ASSERT_NE(zone, nullptr) << "a contact zone is somewhere to drag to";
        EXPECT_TRUE(zone->drop);
        for (const char* name : {"Plot", "Ball"}) {
            const MonkeyTarget* t = Named(targets, name);
            ASSERT_NE(t, nullptr) << name;
            EXPECT_FALSE(t->widget || t->drop);
            // The point is taken back to the world and put to the physics system, so the check
            // does not lean on the finder's own answer. The first area found there must be the
            // named one.
            Vec3 p = f.Input().View().ScreenToWorld(t->screen);
            auto under = PhysicsSystem::Of(w).OverlapPoint({p.x, p.y});
            ASSERT_FALSE(under.empty()) << name << " is not under its own point";
            EXPECT_EQ(under.front()->GetObject().Name(), name);
        }
    }
}

// A widget is a target when it catches the pointer, and the button flag is kept for those that
// would act on a press. Play has both, Greyed and Panel are plain widgets, Decor and Gone are no
// targets.
TEST(MonkeyTargets, WidgetsThatCatchThePointerArePressedAndButtonsStandOut) {
    Fixture f;
    World& w = f.world;
    Object* canvasObject = w.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto image = [&](const char* name, Vec2 centre, Vec2 size) {
        Object* o = w.CreateObject(name, canvasObject);
        auto* r = o->AddComponent<UiRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->size = size;
        o->SetLocalPosition({centre.x, centre.y, 0});
        auto* img = o->AddComponent<UiImage>();
        img->sprite = Sprite::Shape(ShapeKind::Rectangle, {0, 0});
        return img;
    };
    int clicks = 0;
    auto* play = image("Play", {640, 200}, {200, 100})->GetObject().AddComponent<UiButton>();
    play->OnClick.Add([&] { ++clicks; });
    // Still catches the pointer when not interactable, so it stays a target but loses the button
    // flag.
    image("Greyed", {200, 600}, {120, 120})->GetObject().AddComponent<UiButton>()->SetInteractable(false);
    image("Panel", {1000, 600}, {300, 200});
    image("Decor", {640, 600}, {100, 100})->raycastTarget = false;
    image("Gone", {100, 100}, {100, 100})->GetObject().SetActive(false);
    f.Step();

    Random rng(7);
    std::vector<MonkeyTarget> targets = FindMonkeyTargets(w, rng);
    // Targets are named by their path from the root object, hence the Canvas prefix; the root
    // objects in the test above go by their bare names.
    EXPECT_EQ(Named(targets, "Canvas/Decor"), nullptr) << "it lets presses through";
    EXPECT_EQ(Named(targets, "Canvas/Gone"), nullptr);
    const MonkeyTarget* greyed = Named(targets, "Canvas/Greyed");
    const MonkeyTarget* panel = Named(targets, "Canvas/Panel");
    ASSERT_NE(greyed, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(greyed->widget && panel->widget);
    EXPECT_FALSE(greyed->button) << "a greyed button does nothing";
    EXPECT_FALSE(panel->button);
    const MonkeyTarget* target = Named(targets, "Canvas/Play");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->widget && target->button);

    // The point is on the button as the input system sees it.
    f.Input().InjectPointerDown(target->screen);
    // Press and release each get a step of their own, so the input system handles the press before
    // the release arrives.
    f.Step();
    f.Input().InjectPointerUp(target->screen);
    f.Step();
    // Exactly one: zero would mean the point missed the button.
    EXPECT_EQ(clicks, 1);
}

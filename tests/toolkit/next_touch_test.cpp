// The next-touch marking and its idle hint on a small world on the virtual
// clock: when the hand comes, what sends it away and what makes it wait
// again, where it goes for a drag, what it never shows over, and which
// marks count as ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/contact_area.h"
#include "platform/render/canvas.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_graphic.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_rect.h"
#include "platform/services/service_overlay.h"
#include "shell/loading.h"
#include "toolkit/next_touch.h"

using engine::Object;
using engine::Vec2;
using toolkit::NextTouch;

namespace {

// Says whether its object would react now, as a drag item does.
class Switch : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(Switch, engine::Component)
public:
    // Starts as true, so adding a Switch to an item or to the stage changes nothing until a test
    // sets it to false.
    bool ready = true;
    bool ReadyForTouch() const override { return ready; }
};

// Reads its object's scale the way game code does, in its update.
class ScaleReader : public engine::Component {
    ENGINE_COMPONENT(ScaleReader, engine::Component)
public:
    // Starts at 0 and not at 1, so a test that finds exactly 1 here has also proved that OnUpdate
    // ran.
    float seenMax = 0;
    void OnUpdate() override { seenMax = std::max(seenMax, GetObject().LocalScale().x); }
};

} // namespace

// Describe is empty for both helper components, as the tests set their fields directly in code.
ENGINE_DEFINE_COMPONENT(Switch)
void Switch::Describe(engine::TypeBuilder<Switch>&) {}
ENGINE_DEFINE_COMPONENT(ScaleReader)
void ScaleReader::Describe(engine::TypeBuilder<ScaleReader>&) {}

namespace {

// One frame of the virtual clock. Run counts 60 frames to a second, so the two must change
// together.
constexpr float kFrame = 1.0f / 60;

// A small world with a stage object whose component owns the marks.
struct Play {
    // Each Play has its own world. The table tests build a new Play for every case, so that no
    // mark, wait or setting is carried from one case to the next.
    engine::World world;
    Object* stage = nullptr;

    // The world is made current and given a scene before the stage object is created in it. The
    // screen size is fixed here because tests below use plain screen and design pixels, such as a
    // panel of 1280 by 768 that has to cover everything.
    Play() {
        world.MakeCurrent();
        world.CreateScene("scene");
        engine::RenderSystem::Of(world).SetScreenSize(1280, 768);
        stage = world.CreateObject("Stage");
        stage->AddComponent<Switch>(); // any component can own marks
    }
    // Marks belong to the component that made them, so a test has to mark and clear through the
    // same owner. This gives the same Switch at each call.
    engine::Component& Owner() { return *stage->GetComponent<Switch>(); }

    // Makes an object that can be touched: the BoxArea is what the finger meets, with its size in
    // world units. All things lie at z 0, so where two overlap, the order in which they were made
    // matters; the "Cover" case below relies on the newer one being on top.
    Object* Thing(const std::string& name, Vec2 at, Vec2 size = {1.2f, 1.2f}) {
        Object* o = world.CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::BoxArea>()->size = size;
        return o;
    }
    void Run(float seconds) {
        // The added 0.5 rounds to the nearest frame. Without it a product such as 17.999 would be
        // cut to 17 frames instead of 18.
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) world.Step(kFrame);
    }
    engine::InputSystem& Input() { return engine::InputSystem::Of(world); }
    // Uses the input system's own view, so a world point turned into pixels here is the place
    // where an injected press lands on that thing.
    Vec2 Screen(Vec2 w) { return Input().View().WorldToScreen({w.x, w.y, 0}); }

    bool HandShows() {
        // Asks for both signs, the visible hand object and a reported hint, so a hand left on the
        // screen without a hint does not count as showing. Before the hint object exists, Find
        // gives null and the answer is false.
        Object* h = world.Find("NextTouchHint/Hand");
        return h && h->ActiveInHierarchy() && NextTouch::Hinted(world).has_value();
    }
    // The hand's rectangle on the screen (empty when it does not show).
    engine::Rect HandRect() {
        Object* h = world.Find("NextTouchHint/Hand");
        if (!h || !h->ActiveInHierarchy()) return {};
        return RectOf(*h);
    }
    engine::Rect RectOf(const Object& o) {
        // Resolves the object's layout on its canvas and then carries the rectangle over to screen
        // pixels, so that it can be compared with touch points and with other rectangles. The
        // object must lie under a canvas, because the root canvas is used without a null check.
        engine::UiNode node = engine::ResolveUiNode(o, false);
        const engine::Canvas* canvas = engine::Canvas::RootOf(o);
        const engine::Affine m = engine::CanvasToScreen(*canvas, Input().View()) * node.toCanvas;
        // Two opposite corners are mapped and then put in order, since the mapping may turn an
        // axis over. Corners that arrive as (10, 50) and (30, 20) give x 10, y 20, width 20 and
        // height 30.
        Vec2 a = m.Apply({node.rect.x, node.rect.y}), b = m.Apply({node.rect.x + node.rect.w, node.rect.y + node.rect.h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // How far the hand's fingertip side is from a screen point.
    float HandFrom(Vec2 screen) {
        // The distance is taken from the middle of the hand's rectangle, so tests allow up to 100
        // pixels instead of an exact hit. Check that the hand shows first: a hidden one has an
        // empty rectangle, and the distance would be counted from (0, 0).
        engine::Rect r = HandRect();
        Vec2 c = r.Center();
        return engine::Distance(c, screen);
    }
    // Seconds from the next frame on until the hand shows (at most limit).
    float TimeToHint(float limit = 10) {
        // Steps once before it looks, so a hand still up from before the call is not taken for a
        // new one. The clock moves on by the time returned, and a hand that stays away gives a
        // value of at least limit.
        float t = 0;
        do {
            world.Step(kFrame);
            t += kFrame;
        } while (!HandShows() && t < limit);
        return t;
    }
    void Tap(Vec2 screen) {
        // Press and release get a frame each, so that the world sees the finger down before it
        // sees it lifted. A tap therefore costs two frames of any wait being measured.
        Input().InjectPointerDown(screen);
        world.Step(kFrame);
        Input().InjectPointerUp(screen);
        world.Step(kFrame);
    }
    Object* Canvas(const std::string& name, int order) {
        Object* o = world.CreateObject(name);
        o->AddComponent<engine::Canvas>()->sortingOrder = order;
        return o;
    }
    // An interface image at a design-pixel place (lower left origin).
    Object* Image(Object* canvas, const std::string& name, Vec2 centre, Vec2 size) {
        Object* o = world.CreateObject(name, canvas);
        auto* r = o->AddComponent<engine::UiRect>();
        // With both anchors in the lower left corner the local position counts from there and size
        // is the whole size, whatever the canvas measures. A centre of {100, 668} with size {130,
        // 130} covers 35 to 165 across and 603 to 733 up.
        r->anchorMin = r->anchorMax = {0, 0};
        r->size = size;
        o->SetLocalPosition({centre.x, centre.y, 0});
        o->AddComponent<engine::UiImage>();
        return o;
    }
};

// ---- when the hand comes and goes -----------------------------------------

TEST(NextTouch, TheHandComesAfterTheIdleWaitOnTheMarkedThing) {
    Play p;
    Object* bin = p.Thing("Bin", {-2, 0});
    p.Thing("Other", {3, 0});
    NextTouch::Tap(p.Owner(), *bin);
    // Looks on both sides of the moment: 0.3 seconds before the wait is over there is no hand, and
    // after 0.5 more, 0.2 past it, there is one.
    p.Run(NextTouch::kDefaultIdleSeconds - 0.3f);
    EXPECT_FALSE(p.HandShows());
    p.Run(0.5f);
    ASSERT_TRUE(p.HandShows());
    EXPECT_EQ(NextTouch::Hinted(p.world)->item, bin);
    EXPECT_LT(p.HandFrom(p.Screen({-2, 0})), 100) << "the hand is at the bin";

    // The hand is already up at this point, so the mark is cleared and made again to start a new
    // wait under the new setting. The tolerance of 0.15 seconds is nine frames.
    NextTouch::SetIdleSeconds(p.world, 1);
    NextTouch::Clear(p.Owner());
    NextTouch::Tap(p.Owner(), *bin);
    EXPECT_NEAR(p.TimeToHint(), 1, 0.15) << "the wait is a setting";
}

// What a touch does to the wait: the hand leaves at once on any touch; it
// waits the whole time again only after progress.
TEST(NextTouch, ATouchSendsTheHandAwayAndOnlyProgressRestartsTheWait) {
    struct Case {
        const char* what;
        std::function<void(Play&, Object* bin, Object* other)> act;
        bool waitsAgain;
    };
    // The first two acts change nothing about what is to be done next, so the hand may return
    // soon. The other three are progress: the marked thing was touched, or the marks themselves
    // changed.
    const Case cases[] = {
        {"a tap on nothing", [](Play& p, Object*, Object*) { p.Tap(p.Screen({0, 4})); }, false},
        {"a tap on something not marked",
         [](Play& p, Object*, Object* other) { p.Tap(p.Screen(other->Position().XY())); }, false},
        {"a tap on the marked thing", [](Play& p, Object* bin, Object*) { p.Tap(p.Screen(bin->Position().XY())); }, true},
        {"a new mark", [](Play& p, Object*, Object* other) { NextTouch::Tap(p.Owner(), *other); }, true},
        {"the marks cleared and made again",
         [](Play& p, Object* bin, Object*) {
             NextTouch::Clear(p.Owner());
             NextTouch::Tap(p.Owner(), *bin);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play p;
        Object* bin = p.Thing("Bin", {-2, 0});
        Object* other = p.Thing("Other", {3, 0});
        NextTouch::Tap(p.Owner(), *bin);
        p.Run(NextTouch::kDefaultIdleSeconds + 0.5f);
        ASSERT_TRUE(p.HandShows());
        // The press and the release are injected by hand here, because Tap would run the release
        // frame too before the test could look at the frame of the press.
        p.Input().InjectPointerDown(p.Screen({0, 4}));
        p.world.Step(kFrame);
        EXPECT_FALSE(p.HandShows()) << "the hand leaves on the frame of the press";
        p.Input().InjectPointerUp(p.Screen({0, 4}));
        // Half a second is far shorter than the default wait, so a hand that is back by now did
        // not wait the whole time again. It also means that each act starts with the hand showing.
        p.Run(0.5f);
        ASSERT_TRUE(p.HandShows()) << "a press on nothing is no progress";
        c.act(p, bin, other);
        // After a tap two frames of the wait have already passed, which the margin of 0.3 seconds
        // easily covers. After a new mark none have, and the old hand may still be up; TimeToHint
        // steps before it looks, so that hand is not counted.
        const float back = p.TimeToHint();
        if (c.waitsAgain) {
            EXPECT_GT(back, NextTouch::kDefaultIdleSeconds - 0.3f);
        } else {
            EXPECT_LT(back, 0.5f);
        }
    }
}

// ---- a drag's hand --------------------------------------------------------

TEST(NextTouch, ADragHintTravelsFromTheItemToTheTargetAndBack) {
    Play p;
    Object* spade = p.Thing("Spade", {5, 2});
    Object* plot = p.Thing("Plot", {-4, -2}, {2, 1.5f});
    // The plot takes no touches of its own, yet the drag onto it must still count as ready.
    plot->GetComponent<engine::BoxArea>()->pointer = false; // only a place to drop on
    NextTouch::Drag(p.Owner(), *spade, *plot);
    // Stops just 0.1 seconds after the wait ends, while the hand is still near the item. A longer
    // run would let it travel away before the start is checked.
    p.Run(NextTouch::kDefaultIdleSeconds + 0.1f);
    ASSERT_TRUE(p.HandShows());
    auto hinted = NextTouch::Hinted(p.world);
    ASSERT_TRUE(hinted && hinted->IsDrag());
    EXPECT_EQ(hinted->target, plot);
    const Vec2 from = p.Screen({5, 2}), to = p.Screen({-4, -2});
    EXPECT_LT(p.HandFrom(from), 100) << "it starts at the item";
    // Over one loop: out to the target, then back to the item.
    bool reached = false, back = false;
    // 200 frames are about 3.3 seconds. The return counts only once the target has been reached,
    // since the hand begins at the item and would otherwise pass on the first frame.
    for (int i = 0; i < 200; ++i) {
        p.world.Step(kFrame);
        reached = reached || p.HandFrom(to) < 100;
        back = back || (reached && p.HandFrom(from) < 100);
    }
    EXPECT_TRUE(reached) << "it reaches the target";
    EXPECT_TRUE(back) << "and comes back to the item";
}

TEST(NextTouch, ADragByWayOfAPlaceKeepsTheTipsOffset) {
    Play p;
    Object* tweezers = p.Thing("Tweezers", {5, 2});
    Object* tip = p.world.CreateObject("Tip", tweezers);
    // The tip is a child of the tweezers, so with them at {5, 2} it starts at {4, 1} in the world.
    // That is the point the path is measured against below.
    tip->SetLocalPosition({-1, -1, 0});
    Object* bug = p.Thing("Bug", {0, -2}, {0.8f, 0.8f});
    Object* jar = p.Thing("Jar", {-5, 0});
    NextTouch::Drag(p.Owner(), *tweezers, *jar, {.via = bug, .tip = tip});
    p.world.Step(kFrame);
    auto ready = NextTouch::Ready(p.world);
    ASSERT_EQ(ready.size(), 1u);
    ASSERT_EQ(ready[0].path.size(), 3u);
    // Where the finger goes, the tip arrives.
    const Vec2 grab = ready[0].path[0] - p.Screen({4, 1});
    // The first path point is where the finger takes the tweezers, so grab is how far the finger
    // is from the tip, in screen pixels. Taking it off each later point tells where the tip will
    // be: on the bug first, then in the jar.
    EXPECT_LT(engine::Distance(ready[0].path[1] - grab, p.Screen({0, -2})), 1);
    EXPECT_LT(engine::Distance(ready[0].path[2] - grab, p.Screen({-5, 0})), 1);
}

// Where the test's drags say they end on their target (none: no say).
std::optional<engine::Vec3> sayEnd;
// Gives the same answer for whatever object it is asked about; the test changes the answer through
// sayEnd.
std::optional<engine::Vec3> SaidEnd(const Object&) { return sayEnd; }

TEST(NextTouch, ADragEndsWhereTheMarkSaysOrElseOnTheTargetsPlace) {
    struct Case {
        const char* what;
        std::optional<engine::Vec3> end;
        Vec2 expected; // in the world
    };
    const Case cases[] = {
        {"a point on the target", engine::Vec3{-4, 1, 0}, {-4, 1}},
        {"no point: the target's place", std::nullopt, {-5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play p;
        Object* tool = p.Thing("Tool", {5, 2});
        Object* tip = p.world.CreateObject("Tip", tool);
        tip->SetLocalPosition({-1, -1, 0});
        // The board reaches from -7 to -3 across and from -2 to 2 up, so {-4, 1} is on it but away
        // from its centre. That keeps the two expected ends apart.
        Object* board = p.Thing("Board", {-5, 0}, {4, 4});
        NextTouch::Drag(p.Owner(), *tool, *board, {.tip = tip, .endOn = &SaidEnd});
        p.world.Step(kFrame);
        sayEnd = c.end; // asked when the marks are read, not when marked
        auto ready = NextTouch::Ready(p.world);
        ASSERT_EQ(ready.size(), 1u) << "the target is as ready as without the option";
        ASSERT_EQ(ready[0].path.size(), 2u);
        const Vec2 grab = ready[0].path[0] - p.Screen({4, 1});
        EXPECT_LT(engine::Distance(ready[0].path[1] - grab, p.Screen(c.expected)), 1) << "the tip arrives there";
    }
    // The variable outlives the test, so it is emptied here and no later drag is given this test's
    // last point.
    sayEnd.reset();
}

// ---- which marks are ready ------------------------------------------------

TEST(NextTouch, OnlyMarksThatWouldWorkNowAreReady) {
    struct Case {
        const char* what;
        std::function<void(Play&, Object* item, Object* target)> spoil;
        bool ready;
    };
    // Each case after the first breaks a single condition, so a failure names the rule that was
    // lost. A disabled Switch counts as not ready although its ready field is still true. The
    // cover is made after the item and lies on the same spot, and the panel fills the whole
    // screen.
    const Case cases[] = {
        {"nothing in the way", [](Play&, Object*, Object*) {}, true},
        {"the item hidden", [](Play&, Object* item, Object*) { item->SetActive(false); }, false},
        {"the item's area off",
         [](Play&, Object* item, Object*) { item->GetComponent<engine::BoxArea>()->SetEnabled(false); }, false},
        {"the item says it is not ready", [](Play&, Object* item, Object*) { item->AddComponent<Switch>()->ready = false; },
         false},
        {"its readiness switched off", [](Play&, Object* item, Object*) { item->AddComponent<Switch>()->SetEnabled(false); },
         false},
        {"the target says it is not ready",
         [](Play&, Object*, Object* target) { target->AddComponent<Switch>()->ready = false; }, false},
        {"the target hidden", [](Play&, Object*, Object* target) { target->SetActive(false); }, false},
        {"something newer on top of the item",
         [](Play& p, Object* item, Object*) { p.Thing("Cover", item->Position().XY(), {3, 3}); }, false},
        {"an interface panel over the item",
         [](Play& p, Object*, Object*) { p.Image(p.Canvas("Popup", 100), "Panel", {640, 384}, {1280, 768}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play p;
        Object* item = p.Thing("Item", {2, 1});
        Object* target = p.Thing("Target", {-3, -1});
        c.spoil(p, item, target);
        NextTouch::Drag(p.Owner(), *item, *target);
        p.world.Step(kFrame);
        EXPECT_EQ(NextTouch::Ready(p.world).size(), c.ready ? 1u : 0u);
        // The hand has to agree with the list: once the full wait is over, it shows only if the
        // drag was ready.
        p.Run(NextTouch::kDefaultIdleSeconds + 0.5f);
        EXPECT_EQ(p.HandShows(), c.ready);
    }
}

TEST(NextTouch, AlternativesAreReadyInTheOrderMarkedAndTheFirstIsHinted) {
    Play p;
    Object* a = p.Thing("A", {-4, 0});
    Object* b = p.Thing("B", {0, 0});
    Object* c = p.Thing("C", {4, 0});
    NextTouch::Tap(p.Owner(), *a);
    NextTouch::Tap(p.Owner(), *b);
    NextTouch::Tap(p.Owner(), *c);
    // Had this added a mark the count would be 4, and had it moved B to the end, the ready list
    // below would read C, B instead of B, C.
    NextTouch::Tap(p.Owner(), *b); // the same mark again changes nothing
    EXPECT_EQ(NextTouch::Count(p.world), 3);
    // A could be used when it was marked and is hidden only now, so readiness has to be judged
    // when it is asked for, not when the mark is made.
    a->SetActive(false);
    p.world.Step(kFrame);
    auto ready = NextTouch::Ready(p.world);
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(ready[0].item, b);
    EXPECT_EQ(ready[1].item, c);
    p.Run(NextTouch::kDefaultIdleSeconds + 0.3f);
    ASSERT_TRUE(p.HandShows());
    EXPECT_EQ(NextTouch::Hinted(p.world)->item, b);
}

TEST(NextTouch, MarksGoWhenTheStageClearsThemOrTheirObjectsGo) {
    Play p;
    Object* a = p.Thing("A", {-4, 0});
    Object* b = p.Thing("B", {0, 0});
    Object* otherStage = p.world.CreateObject("OtherStage");
    auto* other = otherStage->AddComponent<Switch>();
    NextTouch::Tap(p.Owner(), *a);
    NextTouch::Tap(*other, *b);
    p.Run(NextTouch::kDefaultIdleSeconds + 0.3f);
    ASSERT_TRUE(p.HandShows());
    ASSERT_EQ(NextTouch::Hinted(p.world)->item, a);
    // Clears only the marks of this owner: the count goes from 2 to 1, and the other stage keeps
    // its mark on B.
    NextTouch::Clear(p.Owner());
    p.world.Step(kFrame);
    EXPECT_EQ(NextTouch::Count(p.world), 1);
    // B is still marked and ready, but the hand must not jump over to it at once.
    EXPECT_FALSE(p.HandShows()) << "a cleared mark is not hinted";
    p.world.Destroy(b);
    p.world.Step(kFrame);
    EXPECT_EQ(NextTouch::Count(p.world), 0) << "a mark on a destroyed object goes";
    // The reverse of the step before: now the marked thing lives on and the owner of the mark is
    // destroyed.
    NextTouch::Tap(*other, *a);
    p.world.Destroy(otherStage);
    p.world.Step(kFrame);
    EXPECT_EQ(NextTouch::Count(p.world), 0) << "a mark of a destroyed owner goes";
}

// ---- what the hand never shows over ---------------------------------------

TEST(NextTouch, NoHandDuringALoadingScreenADialogAnAdOrAPause) {
    struct Case {
        const char* what;
        // The two work as a pair: close has to undo all that open did, or the hand could not come
        // back for the last check.
        std::function<void(Play&)> open, close;
    };
    // For the dialog and the ad, an empty canvas with the right sorting order is enough, so it is
    // the order that holds the hand back and not anything drawn. In a paused game the frames go on
    // while the time scale is 0.
    const Case cases[] = {
        {"a loading screen",
         [](Play& p) {
             Object* o = p.world.CreateObject("Loading");
             o->AddComponent<Loading>();
         },
         [](Play& p) {
             Object* o = p.world.Find("Loading");
             o->GetComponent<Loading>()->StopAllRoutines(); // it would go on to open the host
             p.world.Destroy(o);
         }},
        {"a dialog", [](Play& p) { p.Canvas("Dialog", engine::overlay::kDialogOrder); },
         [](Play& p) { p.world.Destroy(p.world.Find("Dialog")); }},
        {"a full-screen ad", [](Play& p) { p.Canvas("Ad", engine::overlay::kAdOrder); },
         [](Play& p) { p.world.Destroy(p.world.Find("Ad")); }},
        {"a paused game", [](Play& p) { p.world.SetTimeScale(0); }, [](Play& p) { p.world.SetTimeScale(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play p;
        Object* bin = p.Thing("Bin", {0, 0});
        NextTouch::Tap(p.Owner(), *bin);
        p.Run(NextTouch::kDefaultIdleSeconds + 0.3f);
        ASSERT_TRUE(p.HandShows());
        c.open(p);
        for (int i = 0; i < 120; ++i) {
            p.world.Step(kFrame);
            // Frames 0 to 6 are not checked, which gives the hand a moment to leave. From frame 7
            // to the end of the two seconds it must not show even once.
            if (i > 6) {
                ASSERT_FALSE(p.HandShows()) << "frame " << i;
            }
        }
        c.close(p);
        // The finger has been still for longer than two seconds by now, but none of that counts:
        // the wait is measured from the moment the screen is free again.
        EXPECT_GT(p.TimeToHint(), NextTouch::kDefaultIdleSeconds - 0.3f) << "the wait starts afresh after it";
    }
}

TEST(NextTouch, TheHandNeverCoversTheHomeButton) {
    Play p;
    Object* canvas = p.Canvas("Canvas", 10);
    Object* home = p.Image(canvas, "Home", {100, 668}, {130, 130});
    home->AddComponent<engine::UiButton>();
    p.world.Step(kFrame);
    const engine::Rect homeRect = p.RectOf(*home);
    const engine::CameraView& view = p.Input().View();
    // A tap just beside the button, and a drag whose way passes over it.
    Object* near = p.Thing("Near", view.ScreenToWorld({200, 60}).XY(), {0.8f, 0.8f});
    // With one design pixel to a screen pixel, the button covers 35 to 165 both across and down
    // from the top. The straight way from {60, 400} to {160, 30} is at about x 141 when it is 100
    // from the top, so it runs right through the button.
    Object* from = p.Thing("From", view.ScreenToWorld({60, 400}).XY(), {0.8f, 0.8f});
    Object* to = p.Thing("To", view.ScreenToWorld({160, 30}).XY(), {0.8f, 0.8f});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "a tap" : "a drag");
        // Takes away the mark of the round before, which would otherwise come first and be hinted
        // in place of the drag.
        NextTouch::Clear(p.Owner());
        if (round == 0) NextTouch::Tap(p.Owner(), *near);
        else NextTouch::Drag(p.Owner(), *from, *to);
        p.Run(NextTouch::kDefaultIdleSeconds + 0.1f);
        int shown = 0;
        // Five seconds of frames, so that the drag is watched along its way and not just at its
        // start. Frames without a hand are skipped, as staying hidden near the button is allowed.
        for (int i = 0; i < 300; ++i) {
            p.world.Step(kFrame);
            engine::Rect hand = p.HandRect();
            if (hand.w <= 0) continue;
            ++shown;
            EXPECT_FALSE(hand.Overlaps(homeRect)) << "frame " << i;
        }
        // Guards against passing with no hand at all: it must be seen in more than 60 of the 300
        // frames, which is over a second.
        EXPECT_GT(shown, 60) << "the hand still shows where it can";
    }
}

// ---- the pulse ------------------------------------------------------------

TEST(NextTouch, TheItemPulsesInTheFrameOnlyAndAScaleTheGameSetsStays) {
    Play p;
    Object* bin = p.Thing("Bin", {0, 0});
    auto* reader = bin->AddComponent<ScaleReader>();
    NextTouch::Tap(p.Owner(), *bin);
    p.Run(NextTouch::kDefaultIdleSeconds + 0.2f);
    float drawnMax = 0;
    // Between steps the scale is the one the frame was drawn with, pulse included, while the
    // reader looks during the update. The same object must therefore give two different answers in
    // one frame.
    for (int i = 0; i < 60; ++i) {
        p.world.Step(kFrame);
        drawnMax = std::max(drawnMax, bin->LocalScale().x); // what the frame is drawn with
    }
    EXPECT_GT(drawnMax, 1.04f) << "the bin pulses";
    EXPECT_FLOAT_EQ(reader->seenMax, 1) << "the game never sees the pulse";
    // This lands while the pulse is running. If the pulse put back a scale it had remembered from
    // before, the bin would fall to about 1 on the next frame.
    bin->SetLocalScale(2); // the game's own change, between frames
    p.world.Step(kFrame);
    EXPECT_GE(bin->LocalScale().x, 2.0f);
    // A press on nothing sends the hand away and ends the pulse with it. What remains must be
    // exactly 2, with neither the old 1 nor a bit of the pulse left in it.
    p.Tap(p.Screen({0, 4}));
    EXPECT_FLOAT_EQ(bin->LocalScale().x, 2) << "the game's scale is left as it set it";
}

// ---- the setting ----------------------------------------------------------

TEST(NextTouch, AnUnusableIdleWaitIsRefusedWithALogLine) {
    Play p;
    // Has to exist before the calls below, so that their log lines are caught.
    engine::LogCapture logs;
    // One value below the range, one far above it, and one that is not a number. The last needs
    // its own care, because every less-than or greater-than comparison with it is false, so a
    // plain test for too low or too high lets it through.
    for (float bad : {-1.0f, std::nanf(""), 1e9f}) {
        NextTouch::SetIdleSeconds(p.world, bad);
        EXPECT_FLOAT_EQ(NextTouch::IdleSeconds(p.world), NextTouch::kDefaultIdleSeconds);
    }
    EXPECT_TRUE(logs.Contains("is not usable"));
}

} // namespace

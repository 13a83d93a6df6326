// Presses go to the topmost thing under the pointer; drag and release follow
// the pressed object (rule 8).
#include <stdexcept>

#include "tests/platform/input/input_probe.h"

namespace inputtest {
namespace {

using engine::Vec2;

class PointerRouting : public InputTest {};

// The release lands 0.3 and 0.2 units from the press, still inside the default 1 by 1 box, so a
// click follows the up.
TEST_F(PointerRouting, PressDragReleaseOverTheObjectClicks) {
    auto* item = Box("Item", {2, 1});
    input.InjectPointerDownAt({2, 1});
    Frame();
    EXPECT_EQ(P(item).log, (Log{"down"}));
    Frame(); // held without moving: drag every frame
    input.InjectPointerMoveAt({2.3f, 1.2f});
    Frame();
    input.InjectPointerUpAt({2.3f, 1.2f});
    Frame();
    EXPECT_EQ(P(item).log, (Log{"down", "drag", "drag", "up", "click"}));

    // Indexes follow the log: 0 is the press, 1 the drag without movement, 2 the drag to the new
    // point, 3 the release. The press point stays (2, 1) through all of them, while world and
    // delta follow the pointer.
    const auto& e = P(item).events;
    EXPECT_EQ(e[0].pressed.Get(), item);
    EXPECT_FALSE(e[0].onInterface);
    EXPECT_NEAR(e[0].world.x, 2, 1e-4);
    EXPECT_NEAR(e[0].pressWorld.y, 1, 1e-4);
    EXPECT_NEAR(e[1].delta.x, 0, 1e-4);
    EXPECT_NEAR(e[2].world.x, 2.3f, 1e-4);
    EXPECT_NEAR(e[2].delta.x, 0.3f, 1e-4);
    EXPECT_NEAR(e[2].delta.y, 0.2f, 1e-4);
    EXPECT_NEAR(e[3].pressWorld.x, 2, 1e-4);
    EXPECT_EQ(e[2].screen, input.View().WorldToScreen({2.3f, 1.2f}));
}

// The target is fixed at the press. The drag and the up go to Item although the pointer is 5 units
// away over Other, and Other hears nothing, not even the release on top of it.
TEST_F(PointerRouting, CaptureKeepsDragAndReleaseOffTheObjectButNoClick) {
    auto* item = Box("Item", {0, 0});
    auto* other = Box("Other", {5, 0});
    input.InjectPointerDownAt({0, 0});
    Frame();
    input.InjectPointerMoveAt({5, 0}); // over the other object now
    Frame();
    input.InjectPointerUpAt({5, 0});
    Frame();
    EXPECT_EQ(P(item).log, (Log{"down", "drag", "up"}));
    EXPECT_TRUE(P(other).log.empty());
}

// Two moves and the up fall into one frame and give a single drag. It reports 0.3, where the up
// happened, not 0.2, the last move, so a handler sees the final position before it hears the
// release.
TEST_F(PointerRouting, ReleaseMovedInTheSameFrameDragsToTheFinalPointFirst) {
    auto* item = Box("Item", {0, 0});
    input.InjectPointerDownAt({0, 0});
    input.InjectPointerMoveAt({0.1f, 0});
    input.InjectPointerMoveAt({0.2f, 0});
    input.InjectPointerUpAt({0.3f, 0});
    Frame();
    EXPECT_EQ(P(item).log, (Log{"down", "drag", "up", "click"}));
    EXPECT_NEAR(P(item).events[1].world.x, 0.3f, 1e-4);
}

// Which object takes a press where several things lie.
TEST_F(PointerRouting, PressGoesToTheTopmostThatTakesThePointer) {
    auto* below = Box("Below", {0, 0}, {4, 4});
    auto* above = Box("Above", {0, 0}, {2, 2});
    auto* zone = Box("Zone", {0, 0}, {6, 6}); // newest, so on top by default ...
    zone->GetComponent<engine::ContactArea>()->pointer = false; // ... but lets presses through
    // The key outranks age: Below gets 1 and the others 0, so it wins although Above and Zone were
    // created later.
    engine::PhysicsSystem::Of(world).SetSortKeyProvider(
        [below](const engine::Object& o) { return &o == below ? 1 : 0; });

    // Rows build on each other, so their order matters. Below's area stays disabled from the
    // second row on, which is why hiding Above in the third leaves nothing to press. The last row
    // shows Above again, but (5, 4) is outside its 2 by 2 box.
    const struct {
        const char* what;
        std::function<void()> setUp;
        Vec2 at;
        engine::Object* expected;
    } cases[] = {
        {"higher draw order wins", [] {}, {0, 0}, below},
        {"disabled area is skipped",
         [&] { below->GetComponent<engine::ContactArea>()->SetEnabled(false); }, {0, 0}, above},
        {"hidden object is skipped", [&] { above->SetActive(false); }, {0, 0}, nullptr},
        {"outside every area", [&] { above->SetActive(true); }, {5, 4}, nullptr},
    };
    for (auto& c : cases) {
        c.setUp();
        // The release that ended the previous row added its own entries, so the logs start empty
        // before each press.
        for (auto* o : {below, above, zone}) P(o).log.clear();
        input.InjectPointerDownAt(c.at);
        Frame();
        EXPECT_EQ(input.PressedObject(), c.expected) << c.what;
        // Checked between press and release, when the expected object has heard exactly one event,
        // the down. With nullptr expected, all three counts must be 0.
        for (auto* o : {below, above, zone})
            EXPECT_EQ(P(o).log.size(), o == c.expected ? 1u : 0u) << c.what << ": " << o->Name();
        // Needed even when nothing was hit: the pointer counts as held then too, and a down while
        // held would be ignored in the next row.
        input.InjectPointerUpAt(c.at);
        Frame();
    }
}

TEST_F(PointerRouting, InterfaceWidgetsComeBeforeWorldAreas) {
    auto* area = Box("Area", {0, 0}, {20, 20}); // under the whole screen
    auto* panel = Widget("Panel", 0, 0, 1280, 200, 0);
    auto* button = Widget("Button", 100, 100, 200, 80, 5);

    // Button covers x 100 to 300 and y 100 to 180, inside Panel, which covers y 0 to 200. So (150,
    // 120) hits both and order 5 beats 0, (900, 50) hits Panel alone, and y 500 is past both and
    // falls through to Area.
    const struct {
        Vec2 design;
        engine::Object* expected;
        bool onInterface;
    } cases[] = {
        {{150, 120}, button, true}, // on both widgets: the higher order
        {{900, 50}, panel, true},
        {{640, 500}, area, false}, // below the panel: the world
    };
    for (auto& c : cases) {
        for (auto* o : {area, panel, button}) P(o).log.clear();
        Vec2 s = input.View().DesignToScreen(c.design);
        // Down and up at the same point in one frame send no drag, hence the three entries
        // expected below.
        input.InjectPointerDown(s);
        input.InjectPointerUp(s);
        Frame();
        EXPECT_EQ(P(c.expected).log, (Log{"down", "up", "click"})) << c.design.x << "," << c.design.y;
        // Only log is cleared per row, not events. Index 0 is still this row's press because each
        // object is the expected one in a single row.
        EXPECT_TRUE(P(c.expected).events[0].onInterface == c.onInterface);
        for (auto* o : {area, panel, button}) {
            if (o != c.expected) {
                EXPECT_TRUE(P(o).log.empty()) << o->Name();
            }
        }
    }
}

// The hit is looked up at the press and not again. Item moves under a pointer that is already
// down, so it gets no drag, and the release over it gives neither up nor click.
TEST_F(PointerRouting, PressOnNothingSendsNothingEvenWhenSomethingSlidesUnder) {
    auto* item = Box("Item", {5, 0});
    input.InjectPointerDownAt({0, 0});
    Frame();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PressedObject(), nullptr);
    item->SetLocalPosition({0, 0});
    Frame();
    input.InjectPointerUpAt({0, 0});
    Frame();
    EXPECT_TRUE(P(item).log.empty());
}

// The pressed object goes away mid-drag: the pointer lets go silently.
TEST_F(PointerRouting, DestroyedOrHiddenPressedObjectLetsGoSilently) {
    const struct {
        const char* what;
        std::function<void(engine::World&, engine::Object*)> remove;
    } cases[] = {
        {"destroyed", [](engine::World& w, engine::Object* o) { w.Destroy(o); }},
        {"hidden and shown again", [](engine::World& w, engine::Object* o) {
             o->SetActive(false);
             // A frame has to run while the object is hidden, so that the input system meets it in
             // that state. Showing it again must not bring the capture back.
             w.Step(1 / 60.0f);
             o->SetActive(true);
         }},
    };
    for (auto& c : cases) {
        auto* item = Box("Item", {0, 0});
        Log heard;
        // Kept outside the probe because the probe's own log is gone once the object is destroyed.
        P(item).react = [&heard](const std::string& e) { heard.push_back(e); };
        input.InjectPointerDownAt({0, 0});
        Frame();
        c.remove(world, item);
        Frame();
        input.InjectPointerUpAt({0, 0});
        Frame();
        EXPECT_EQ(heard, (Log{"down"})) << c.what;
        EXPECT_EQ(input.PressedObject(), nullptr) << c.what;
        EXPECT_FALSE(input.PointerHeld()) << c.what;
        // Looked up by name because item dangles in the destroyed row. In the other row it still
        // exists and has to go before the next Item is made.
        if (world.FindIncludingInactive("Item")) world.Destroy(item);
        Frame();
    }
    // The next press works as ever.
    auto* fresh = Box("Fresh", {0, 0});
    input.InjectPointerDownAt({0, 0});
    Frame();
    EXPECT_EQ(P(fresh).log, (Log{"down"}));
}

// The pointer never moves, yet no click comes: what lies on top is looked up again at the release,
// and by then it is Cover. The up still goes to the pressed object.
TEST_F(PointerRouting, ClickNeedsTheReleaseOverThePressedObjectOnTop) {
    auto* item = Box("Item", {0, 0});
    input.InjectPointerDownAt({0, 0});
    Frame();
    Box("Cover", {0, 0}); // newer, now on top of the item
    input.InjectPointerUpAt({0, 0});
    Frame();
    EXPECT_EQ(P(item).log, (Log{"down", "up"}));
}

// A cancel ends the press with an up, so a handler can finish its drag, but without a click even
// though the pointer is still over the object. Polling reports it as a release as well.
TEST_F(PointerRouting, OnePointerOnlyAndCancelReleasesWithoutClick) {
    auto* first = Box("First", {0, 0});
    auto* second = Box("Second", {4, 0});
    input.InjectPointerDownAt({0, 0});
    input.InjectPointerDownAt({4, 0}); // a second finger: ignored
    Frame();
    input.InjectPointerCancel();
    Frame();
    EXPECT_EQ(P(first).log, (Log{"down", "up"}));
    EXPECT_TRUE(P(second).log.empty());
    EXPECT_TRUE(input.PointerReleasedThisFrame());
}

TEST_F(PointerRouting, PressOnTheLetterboxBarsHitsNothing) {
    input.SetCameraView(engine::CameraView::Letterboxed(1920, 1080));
    // An area reaching past the left edge of the view, under the bar.
    auto* wide = Box("Wide", {-8, 0}, {4, 4});
    input.InjectPointerDown({30, 540});
    Frame();
    EXPECT_TRUE(P(wide).log.empty());
    // The up must come before the new down. The first press hit nothing but still holds the
    // pointer, and a second down would be ignored until it is let go.
    input.InjectPointerUp({30, 540});
    input.InjectPointerDown(input.View().WorldToScreen({-8, 0}));
    Frame();
    EXPECT_EQ(P(wide).log, (Log{"down"}));
}

// Three probes sit on one object. The one that throws must not keep the event from the next, its
// message has to reach the log, and the disabled one is passed over.
TEST_F(PointerRouting, EveryActiveEnabledComponentHearsAndFailuresAreLogged) {
    auto* item = Box("Item", {0, 0});
    auto* second = item->AddComponent<PointerProbe>();
    auto* off = item->AddComponent<PointerProbe>();
    off->SetEnabled(false);
    P(item).react = [](const std::string&) { throw std::runtime_error("handler broke"); };
    engine::LogCapture capture;
    input.InjectPointerDownAt({0, 0});
    Frame();
    EXPECT_TRUE(capture.Contains("handler broke"));
    EXPECT_EQ(second->log, (Log{"down"}));
    EXPECT_TRUE(off->log.empty());
}

// The up is queued while the down is being handed out, so it stays for the following frame instead
// of extending the current one. The check for "down" keeps the handler from injecting again on the
// up and the click.
TEST_F(PointerRouting, EventsInjectedByAHandlerWaitForTheNextFrame) {
    auto* item = Box("Item", {0, 0});
    P(item).react = [this](const std::string& e) {
        if (e == "down") input.InjectPointerUpAt({0, 0});
    };
    input.InjectPointerDownAt({0, 0});
    Frame();
    EXPECT_EQ(P(item).log, (Log{"down"}));
    Frame();
    EXPECT_EQ(P(item).log, (Log{"down", "up", "click"}));
}

} // namespace
} // namespace inputtest

// The interface and the pointer: buttons, which widget takes a press,
// scroll views (clipping, positions, dragging), and the camera's view and
// draw order handed to input and physics in runs that draw nothing.
#include <gtest/gtest.h>

#include "platform/physics/contact_area.h"
#include "platform/render/scroll_view.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_layout.h"
#include "tests/platform/render/ui_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Counts the pointer hooks its object hears.
class PressProbe : public Component {
public:
    // The type record is a function-local static, built on the first call, so the reference stays
    // valid for the whole run. Its base link places the probe under Component, and Type() must
    // return this same record.
    static const TypeInfo& StaticType() {
        static TypeInfo info = [] { TypeInfo t; t.name = "PressProbe"; t.base = &Component::StaticType(); return t; }();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int downs = 0, clicks = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

class UiInput : public UiFixture {
protected:
    // The handler writes through the caller's pointer, so the counter has to be alive whenever the
    // button can fire.
    UiButton* Button(const std::string& name, Vec2 at, Vec2 size, int* clicks) {
        UiImage* img = AddImage(name, at, size, kRed);
        auto* b = img->GetObject().AddComponent<UiButton>();
        b->OnClick.Add([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(UiInput, ATapOnAButtonFiresOnClickOnlyWhileInteractable) {
    int clicks = 0;
    UiButton* b = Button("Play", {640, 384}, {200, 120}, &clicks);
    Tap({640, 384});
    EXPECT_EQ(clicks, 1);
    // The button covers x 540..740 and y 324..444, which puts this point 14 below its top edge.
    // The next tap, at x 760, is 20 beyond its right edge.
    Tap({700, 430}); // near the edge still counts
    EXPECT_EQ(clicks, 2);
    Tap({760, 384}); // just outside
    EXPECT_EQ(clicks, 2);
    b->SetInteractable(false);
    Tap({640, 384});
    EXPECT_EQ(clicks, 2);
    // The block also holds for clicks made from code: Click reports false and the counter stays at
    // 2.
    EXPECT_FALSE(b->Click());
    b->interactable = true; // set as a plain field, as scene data or a script would
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiInput, ButtonsLookPressedAndGreyedOut) {
    int clicks = 0;
    UiButton* b = Button("Play", {640, 384}, {200, 100}, &clicks);
    Step();
    Draw();
    // Only 5 pixels inside the right edge at 740, so a button drawn at less than 95 % of its size
    // uncovers the sky here.
    EXPECT_TRUE(Near(AtDesign({735, 384}), {255, 0, 0, 255}));
    // Only the press is sent, without a release, so that the held state can be drawn and looked
    // at.
    Input().InjectPointerDown(ScreenOfDesign({640, 384}));
    Step();
    EXPECT_TRUE(b->IsPressed());
    Draw();
    EXPECT_TRUE(Near(AtDesign({735, 384}), kSky)) << "pressed, it draws a little smaller";
    EXPECT_EQ(b->GetObject().LocalScale(), (Vec3{1, 1, 1})) << "the scale tweens animate is untouched";
    Input().InjectPointerUp(ScreenOfDesign({640, 384}));
    Step();
    Draw();
    EXPECT_TRUE(Near(AtDesign({735, 384}), {255, 0, 0, 255}));
    b->SetInteractable(false);
    Draw();
    // Half of the red remains while the pixel stays opaque: the button is darkened and not faded
    // into the sky.
    EXPECT_TRUE(Near(AtDesign({640, 384}), {128, 0, 0, 255})) << Show(AtDesign({640, 384}));
}

TEST_F(UiInput, TheTopmostCatchingWidgetTakesThePress) {
    struct Case {
        const char* what;
        // Applied to the upper image after both exist, so every row starts from the same pair and
        // differs in this one change.
        std::function<void(UiImage& top)> change;
        bool topTakesIt;
    };
    const Case cases[] = {
        {"the later sibling is on top", [](UiImage&) {}, true},
        {"a clear image still catches", [](UiImage& t) { t.color.a = 0; }, true},
        {"raycastTarget off lets it through", [](UiImage& t) { t.raycastTarget = false; }, false},
        {"a disabled image lets it through", [](UiImage& t) { t.SetEnabled(false); }, false},
        {"a hidden object lets it through", [](UiImage& t) { t.GetObject().SetActive(false); }, false},
        {"an earlier sibling is below", [](UiImage& t) { t.GetObject().SetSiblingIndex(0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiImage* bottom = AddImage("Bottom", {640, 384}, {300, 300}, kRed);
        UiImage* top = AddImage("Top", {640, 384}, {100, 100}, kGreen);
        auto* below = bottom->GetObject().AddComponent<PressProbe>();
        auto* above = top->GetObject().AddComponent<PressProbe>();
        c.change(*top);
        Tap({640, 384});
        // Exactly one of the two hears the press. A widget that catches it does not pass it on to
        // the one below.
        EXPECT_EQ(above->downs, c.topTakesIt ? 1 : 0);
        EXPECT_EQ(below->downs, c.topTakesIt ? 0 : 1);
        // Both images go before the next case, as leftovers at the same spot could take its press.
        world.Destroy(&bottom->GetObject());
        world.Destroy(&top->GetObject());
        Step();
    }
}

TEST_F(UiInput, CanvasesStackBySortingOrderAndTheInterfaceComesBeforeTheWorld) {
    Object* world2d = world.CreateObject("Area");
    // Wide enough to lie under every point tapped, so the world would hear all three presses if
    // the interface did not come first.
    world2d->AddComponent<BoxArea>()->size = {20, 20};
    auto* worldProbe = world2d->AddComponent<PressProbe>();
    UiImage* low = AddImage("Low", {640, 384}, {200, 200}, kRed);
    auto* lowProbe = low->GetObject().AddComponent<PressProbe>();
    Object* otherCanvas = world.CreateObject("Popup");
    otherCanvas->AddComponent<Canvas>()->sortingOrder = 5;
    canvasObject->SetSiblingIndex(1); // made first would not matter: order 5 is above 0
    UiImage* high = AddImage("High", {640, 384}, {100, 100}, kGreen, otherCanvas);
    auto* highProbe = high->GetObject().AddComponent<PressProbe>();
    // Each tap has its own taker. The first is inside High; the second, 60 and 56 from the centre,
    // is outside High's 50 but inside Low's 100; the third misses both images and reaches the
    // world.
    Tap({640, 384});
    Tap({700, 440});
    Tap({100, 100});
    EXPECT_EQ(highProbe->downs, 1);
    EXPECT_EQ(lowProbe->downs, 1);
    EXPECT_EQ(worldProbe->downs, 1);
    Draw();
    EXPECT_TRUE(Near(AtDesign({640, 384}), {0, 255, 0, 255}));
}

// A 300 x 200 view at the canvas centre over a column of six 100-high items
// (600 in all), each its own colour, anchored at the view's top.
class Scrolling : public UiFixture {
protected:
    Scrolling() {
        UiImage* viewImage = AddImage("View", {640, 384}, {300, 200}, Color::White());
        view = &viewImage->GetObject();
        scroll = view->AddComponent<ScrollView>();
        Object* content = world.CreateObject("Content", view);
        auto* cr = content->AddComponent<UiRect>();
        // The content spans the view's width and hangs from its top edge. Its height starts at 0
        // and is filled in by fitContent, 6 * 100 = 600, so with a 200 high view 400 pixels are
        // hidden.
        cr->anchorMin = {0, 1};
        cr->anchorMax = {1, 1};
        cr->pivot = {0.5f, 1};
        cr->size = {0, 0};
        auto* layout = content->AddComponent<UiLayout>();
        layout->fitContent = true;
        for (int i = 0; i < 6; ++i) {
            UiImage* item = AddImage("Item" + std::to_string(i), {0, 0}, {300, 100}, Colour(i), content);
            items.push_back(item);
            item->GetObject().AddComponent<PressProbe>();
        }
        scroll->content = content;
        scroll->OnValueChanged.Add([this](Vec2 v) { changes.push_back(v); });
        // Lets the layout and the view settle before a test begins. The listener is already
        // attached, yet this frame must not report a move: the first test counts on exactly two
        // entries.
        Step();
    }
    // Every channel stays within 0..1 for items 0 to 5, and blue alternates between neighbours, so
    // items next to each other are easy to tell apart.
    static Color Colour(int i) { return {i * 0.2f, 1 - i * 0.2f, i % 2 ? 1.0f : 0.0f, 1}; }
    static Color32 Colour32(int i) { return ToColor32(Colour(i)); }

    Object* view = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<UiImage*> items;
    std::vector<Vec2> changes;
};

TEST_F(Scrolling, NormalisedPositionMovesTheContentAndReportsIt) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f) << "starting at the top";
    Draw();
    // The view covers y 284..484 and shows two items at a time. At the top, item 0 fills the upper
    // half and item 1 the lower; at position 0 these are items 4 and 5.
    EXPECT_TRUE(Near(AtDesign({640, 470}), Colour32(0)));
    EXPECT_TRUE(Near(AtDesign({640, 300}), Colour32(1)));
    scroll->SetVerticalNormalizedPosition(0);
    Draw();
    EXPECT_TRUE(Near(AtDesign({640, 470}), Colour32(4)));
    EXPECT_TRUE(Near(AtDesign({640, 300}), Colour32(5)));
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
    // An ASSERT because both entries are read next. Two moves give two reports, and each carries
    // the new position.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[0].y, 0, 1e-4f);
    EXPECT_NEAR(changes[1].y, 0.5f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(changes.size(), 2u) << "no change, no report";
}

TEST_F(Scrolling, RevealPutsAnItemInTheMiddleAsFarAsTheEdgesAllow) {
    // Item 3 has its middle 350 below the content's top and the view's middle is at 100, so 250
    // must be scrolled: 1 - 250 / 400 = 0.375. Item 2 needs 150, which gives 0.625. Item 0 would
    // need -50 and item 5 would need 450, both outside 0..400, so they stop at the edges.
    struct Case { int item; float position; bool centred; } cases[] = {
        {3, 0.375f, true}, // 250 of the 400 hidden pixels scrolled from the top
        {0, 1, false},     // the top edge stops it
        {5, 0, false},     // and the bottom edge
        {2, 0.625f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Starting at the opposite end makes Reveal do real work in every row; an item already in
        // place would pass without it.
        scroll->SetVerticalNormalizedPosition(c.item < 3 ? 0.0f : 1.0f); // start from the far end
        ASSERT_TRUE(scroll->Reveal(items[size_t(c.item)]->GetObject()));
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.position, 1e-3f);
        // Any speed left over would carry the item away from the middle in the following frames.
        EXPECT_EQ(scroll->Velocity().y, 0);
        Draw();
        // The items at the two ends cannot reach the middle, so their colour is not looked for
        // there.
        if (c.centred) EXPECT_TRUE(Near(AtDesign({640, 384}), Colour32(c.item)));
    }
    EXPECT_FALSE(scroll->Reveal(*view)) << "the view itself is not in its content";
}

TEST_F(Scrolling, OutOfRangePositionsHoldUnlessTheViewIsElastic) {
    scroll->movementType = MovementType::Unrestricted;
    // 0.03 of the 400 hidden pixels is 12 pixels past the lower edge. Unrestricted has to leave it
    // there for all 30 frames.
    scroll->SetVerticalNormalizedPosition(-0.03f);
    Step(30);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), -0.03f, 1e-4f);
    scroll->movementType = MovementType::Elastic;
    // The elastic view gets a full second to return, while the clamped one below must be back at
    // the edge after a single frame.
    Step(60);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3f) << "springs back inside the edge";
    scroll->movementType = MovementType::Clamped;
    scroll->SetVerticalNormalizedPosition(1.2f);
    Step();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(Scrolling, TheViewClipsWhatItHoldsForDrawingAndForThePointer) {
    Draw();
    // Item 2 lies just below the view (design y 184..84): not drawn, not hit.
    EXPECT_TRUE(Near(AtDesign({640, 250}), kSky)) << Show(AtDesign({640, 250}));
    // Item 2's own rectangle does reach this point, so only the view's clipping keeps the press
    // away from it.
    Tap({640, 250});
    EXPECT_EQ(items[2]->GetObject().GetComponent<PressProbe>()->downs, 0);
    // Inside the view and on item 1, which shows that clipping stops nothing that is visible.
    Tap({640, 300});
    EXPECT_EQ(items[1]->GetObject().GetComponent<PressProbe>()->downs, 1);
}

TEST_F(Scrolling, DraggingMovesTheContentAndInertiaCarriesOn) {
    Vec2 from = ScreenOfDesign({640, 300});
    Input().InjectPointerDown(from);
    Step();
    for (int i = 1; i <= 10; ++i) {
        // Small steps of 20, one per frame, give the view a steady speed to carry on with after
        // the release. The last one ends above the view's top edge at 484, and the drag must still
        // hold.
        Input().InjectPointerMove(ScreenOfDesign({640, 300 + 20.0f * i})); // drag up 200
        Step();
    }
    EXPECT_TRUE(scroll->IsDragging());
    // Taken while the pointer is still down, so it can serve as the mark that the glide has to
    // pass.
    float held = scroll->VerticalNormalizedPosition();
    // 200 pixels of travel less the first 20 leaves 180, which puts the position at 0.55. The
    // tolerance is worth 24 pixels.
    EXPECT_NEAR(held, 1 - 180.0f / 400, 0.06f) << "followed the finger (the first frame takes hold)";
    Input().InjectPointerUp(ScreenOfDesign({640, 500}));
    Step(2);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_LT(scroll->VerticalNormalizedPosition(), held) << "glides on after release";
    // Four seconds, time enough for the glide to run out at the lower edge.
    Step(240);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 0.01f) << "and stops inside the edge";
    EXPECT_FALSE(changes.empty());
    // With dragging off only code moves it.
    scroll->dragToScroll = false;
    // The same kind of press and drag as before, 100 pixels long, must now leave the position
    // exactly where it was.
    float before = scroll->VerticalNormalizedPosition();
    Input().InjectPointerDown(ScreenOfDesign({640, 300}));
    Step();
    Input().InjectPointerMove(ScreenOfDesign({640, 200}));
    Step(3);
    Input().InjectPointerUp(ScreenOfDesign({640, 200}));
    Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), before);
}

// A press that the view follows further than a little way is a scroll: the
// item it began on hears its release but no click.
TEST_F(Scrolling, APressThatTravelsIsAScrollNotATap) {
    struct Case {
        float travel; // design pixels, 76.8 to a world unit
        int clicks;
    };
    // The limit lies between 20 and 30 design pixels, about 0.26 and 0.39 world units. Even with
    // 120 the pointer ends at x 760, still on item 1, so the distance alone decides whether there
    // is a click.
    for (Case c : {Case{8, 1}, Case{20, 1}, Case{30, 0}, Case{120, 0}}) {
        // Back to the top, so that item 1 lies under y 300 again whatever the previous row did.
        scroll->SetVerticalNormalizedPosition(1);
        Step();
        auto* probe = items[1]->GetObject().GetComponent<PressProbe>();
        // The items live through all the rows, so the count has to start again in each.
        probe->clicks = 0;
        Input().InjectPointerDown(ScreenOfDesign({640, 300}));
        Step();
        Input().InjectPointerMove(ScreenOfDesign({640 + c.travel / 2, 300}));
        Step();
        Input().InjectPointerMove(ScreenOfDesign({640 + c.travel, 300}));
        Step();
        Input().InjectPointerUp(ScreenOfDesign({640 + c.travel, 300}));
        Step();
        EXPECT_EQ(probe->clicks, c.clicks) << c.travel;
    }
}

// No canvas and no frame drawn: the camera alone hands its view to input.
class ViewToInput : public RenderFixture {
protected:
    InputSystem& Input() { return InputSystem::Of(world); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1 / 60.f);
    }
};

TEST_F(ViewToInput, TheMainCameraViewReachesInputWithoutDrawing) {
    // Moved away from the origin, so a view left at its default position would fail the checks
    // below.
    cameraObject->SetPosition({10, 0, -10});
    Object* area = world.CreateObject("Target");
    area->SetPosition({10, 0, 0});
    area->AddComponent<BoxArea>()->size = {1, 1};
    auto* probe = area->AddComponent<PressProbe>();
    // One frame has to pass first, since the view reaches input during the step and the press
    // below is given in world coordinates.
    Step();
    EXPECT_EQ(Input().View().position, (Vec2{10, 0}));
    Input().InjectPointerDownAt({10, 0});
    Step();
    EXPECT_EQ(probe->downs, 1);
    // A resized screen changes the view's letterbox.
    RenderSystem::Of(world).SetScreenSize(1600, 768);
    Step();
    // At 768 high the scale stays 1 and the picture 1280 wide, which leaves (1600 - 1280) / 2 =
    // 160 for each bar.
    EXPECT_NEAR(Input().View().viewport.x, 160, 0.01f);
}

TEST_F(ViewToInput, WorldPressesGoToTheAreaWhoseSpriteIsDrawnOnTop) {
    // Both objects share the same place, sprite size and area, so only the sorting order can
    // decide between them.
    auto make = [&](const char* name, int order) {
        SpriteRenderer* r = AddSprite(name, Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {}, order);
        r->GetObject().AddComponent<BoxArea>()->size = {2, 2};
        return r->GetObject().AddComponent<PressProbe>();
    };
    PressProbe* high = make("High", 3);
    PressProbe* low = make("Low", 1); // made later, but drawn below
    Step();
    Input().InjectPointerDownAt({0, 0});
    Step();
    Input().InjectPointerUpAt({0, 0});
    Step();
    EXPECT_EQ(high->downs, 1);
    EXPECT_EQ(low->downs, 0);
    // A higher rank means drawn later, on top. Input's choice above has to agree with this ranking
    // although no frame was drawn.
    EXPECT_GT(RenderSystem::Of(world).DrawRank(high->GetObject()), RenderSystem::Of(world).DrawRank(low->GetObject()));
}

} // namespace

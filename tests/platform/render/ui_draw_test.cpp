// Interface drawing: canvases scaled to the viewport, rectangles by anchor
// and pivot, fill amounts, text placement and layout groups.
#include <gtest/gtest.h>

#include "platform/render/ui_layout.h"
#include "platform/render/ui_text.h"
#include "tests/platform/render/ui_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Runs at the fixture's default 1280 x 768, the design size, so one design pixel is one screen
// pixel in these tests.
class UiDraw : public UiFixture {
protected:
    // An interface object whose top-left corner is at design (100, 668).
    Object* AddList(Vec2 size) {
        Object* list = world.CreateObject("List", canvasObject);
        auto* r = list->AddComponent<UiRect>();
        // Anchor and pivot are both the upper left corner, so the local position is the distance
        // between the parent's corner and this one: (0 + 100, 768 - 100). A layout that changes
        // the height then grows the list downwards and leaves this corner in place.
        r->anchorMin = r->anchorMax = {0, 1};
        r->pivot = {0, 1};
        r->size = size;
        list->SetLocalPosition({100, -100});
        return list;
    }
};

class UiDrawLarge : public UiFixture {
protected:
    // The smaller ratio decides the scale: 2000 / 1280 = 1.5625, 960 / 768 = 1.25. At 1.25 the
    // design is 1600 wide, which leaves (2000 - 1600) / 2 = 200 on each side.
    UiDrawLarge() : UiFixture(2000, 960) {}
};

// 2000 x 960 shows the 1280 x 768 design 1.25 times larger, 200 px bars either side.
TEST_F(UiDrawLarge, DesignPixelsScaleOntoTheLetterboxedViewport) {
    AddImage("Box", {200, 150}, {200, 100}, kRed); // covers design x 100..300, y 100..200
    // Large enough to fill the whole view, so green shows wherever the interface leaves the world
    // uncovered.
    AddSprite("World", Sprite::Shape(ShapeKind::Rectangle, {100, 100}, kGreen), {}, -1);
    Draw();
    // Screen y runs downwards, hence 960 minus the scaled height. The box covers screen x 200 +
    // 125 to 200 + 375 and 125 to 250 up from the bottom; these two points lie 2 pixels inside
    // opposite corners, the next two just outside its left and right edges.
    EXPECT_TRUE(Near(AtScreen(200 + 125 + 2, 960 - 125 - 2), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(AtScreen(200 + 375 - 2, 960 - 250 + 2), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(AtScreen(200 + 125 - 3, 960 - 150), {0, 255, 0, 255})) << "the world below the interface";
    EXPECT_TRUE(Near(AtScreen(200 + 380, 960 - 150), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(AtScreen(190, 480), kBar));
}

TEST_F(UiDraw, AnchorsPivotsAndNestingPlaceRectangles) {
    Object* panel = world.CreateObject("Panel", canvasObject);
    auto* pr = panel->AddComponent<UiRect>();
    pr->FillParent();
    // With the anchors spread over the parent, size is added to the parent's own: 1280 - 200 =
    // 1080 by 768 - 100 = 668. Centred, the panel covers x 100..1180 and y 50..718.
    pr->size = {-200, -100}; // 100 in from the sides, 50 from top and bottom
    panel->AddComponent<UiImage>()->color = kGreen;
    Object* corner = world.CreateObject("Corner", panel);
    auto* cr = corner->AddComponent<UiRect>();
    // Anchors are taken from the panel and not from the canvas, which is what the nesting is meant
    // to show.
    cr->anchorMin = cr->anchorMax = {1, 1};
    cr->pivot = {1, 1};
    cr->size = {80, 60};
    corner->SetLocalPosition({-10, -10});
    corner->AddComponent<UiImage>()->color = kRed;
    Draw();
    EXPECT_TRUE(Near(AtDesign({95, 400}), kSky));
    EXPECT_TRUE(Near(AtDesign({105, 400}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(AtDesign({640, 715}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(AtDesign({640, 722}), kSky));
    // The corner sits 10 in from the panel's top-right corner (1180, 718).
    EXPECT_TRUE(Near(AtDesign({1168, 706}), {255, 0, 0, 255}));
    // An 80 x 60 rectangle whose top right corner is at (1170, 708) covers x 1090..1170 and y
    // 648..708. So 1092 is just inside, 1088 just outside, and 1175 falls in the gap of 10.
    EXPECT_TRUE(Near(AtDesign({1092, 650}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(AtDesign({1088, 650}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(AtDesign({1175, 700}), {0, 255, 0, 255}));
    // Position tweens move interface objects: the local position is the anchored position.
    corner->SetLocalPosition({-500, -10});
    Draw();
    // The right edge has moved to 1180 - 500 = 680, so the old place shows the panel again and 668
    // is inside the corner piece.
    EXPECT_TRUE(Near(AtDesign({1168, 706}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(AtDesign({668, 706}), {255, 0, 0, 255}));
}

// A 200 x 200 red image at the canvas centre, partly shown by its fill.
TEST_F(UiDraw, FillAmountShowsPartOfTheImage) {
    // The image reaches 100 from its centre on each side. From the right with 0.25, the outer 50
    // pixels remain, offsets 50..100, so 80 shows and 20 does not. From the bottom with 0.3,
    // offsets -100..-40 remain. Three quarters clockwise from the left pass the top, the right and
    // the bottom and leave out only the lower left quarter.
    struct Case {
        const char* what;
        FillMethod method;
        FillOrigin origin;
        float amount;
        Vec2 shown, hidden; // offsets from the image's centre
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, FillOrigin::Left, 0.5f, {-60, 0}, {60, 0}},
        {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {80, 0}, {20, 0}},
        {"vertical from the bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.3f, {0, -80}, {0, 0}},
        {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, 0.5f, {0, 60}, {0, -60}},
        {"radial a quarter from the top, clockwise", FillMethod::Radial, FillOrigin::Top, 0.25f, {60, 60}, {-60, 60}},
        {"radial half from the bottom, clockwise", FillMethod::Radial, FillOrigin::Bottom, 0.5f, {-60, 0}, {60, 0}},
        {"radial three quarters from the left", FillMethod::Radial, FillOrigin::Left, 0.75f, {60, -60}, {-60, -60}},
        {"amount above one shows all", FillMethod::Horizontal, FillOrigin::Left, 1.5f, {95, 0}, {105, 0}},
        {"amount zero shows nothing", FillMethod::Radial, FillOrigin::Top, 0, {300, 300}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiImage* img = AddImage("Fill", {640, 384}, {200, 200}, kRed);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        Draw();
        Vec2 centre{640, 384};
        // An amount of zero shows nothing, so that row's shown offset is not sampled.
        if (c.amount > 0) EXPECT_TRUE(Near(AtDesign(centre + c.shown), {255, 0, 0, 255})) << Show(AtDesign(centre + c.shown));
        EXPECT_TRUE(Near(AtDesign(centre + c.hidden), kSky)) << Show(AtDesign(centre + c.hidden));
        // The image has to be gone before the next case, or its red would show through where the
        // next fill leaves the sky open. The Step lets the removal take effect.
        world.Destroy(&img->GetObject());
        Step();
    }
}

// The mirror image of the clockwise quarter above: starting at the top and turning the other way
// fills the upper left, offset (-60, 60), and leaves (60, 60) empty.
TEST_F(UiDraw, RadialFillCounterClockwise) {
    UiImage* img = AddImage("Clock", {640, 384}, {200, 200}, kRed);
    img->fillMethod = FillMethod::Radial;
    img->fillOrigin = FillOrigin::Top;
    img->fillAmount = 0.25f;
    img->fillClockwise = false;
    Draw();
    EXPECT_TRUE(Near(AtDesign({580, 444}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(AtDesign({700, 444}), kSky));
}

TEST_F(UiDraw, EmojiImagesKeepTheirAspectAndGraphicsTint) {
    UiImage* wide = AddImage("Star", {640, 384}, {400, 100}, Color::White());
    wide->sprite = Sprite::Emoji("\xE2\xAD\x90"); // ⭐ drawn 100 x 100 in the middle of 400 x 100
    UiImage* tinted = AddImage("Tinted", {200, 200}, {100, 100}, Color::White());
    // The colour multiplies the white sprite, giving red at half strength over the sky. Green and
    // blue drop to half of the sky's, while red lands halfway between the sky's value and 255.
    tinted->color = {1, 0, 0, 0.5f};
    Draw();
    // Inside the 400 wide rectangle (x 440..840) but outside the star (590..690). Stretching the
    // emoji to the rectangle would cover this point.
    EXPECT_TRUE(Near(AtDesign({520, 384}), kSky));
    // Only asks for something other than sky, so the test does not depend on the exact colours of
    // the glyph.
    EXPECT_FALSE(Near(AtDesign({640, 384}), kSky, 20));
    EXPECT_TRUE(Near(AtDesign({200, 200}), {223, 115, 128, 255}, 4)) << Show(AtDesign({200, 200}));
}

TEST_F(UiDraw, TextLinesUpInItsRectangle) {
    // -1 means that this edge is not checked. Centred text is judged by the middle of its ink
    // instead.
    struct Case { TextAlign align; float expectLeft, expectRight; };
    const Case cases[] = {{TextAlign::Left, 240, -1}, {TextAlign::Right, -1, 1040}, {TextAlign::Center, -1, -1}};
    for (const Case& c : cases) {
        Object* o = world.CreateObject("Text", canvasObject);
        auto* r = o->AddComponent<UiRect>();
        r->size = {800, 100}; // design x 240..1040
        o->SetLocalPosition({0, 0});
        auto* t = o->AddComponent<UiText>();
        t->text = "Bonjour";
        t->fontSize = 60;
        t->align = c.align;
        Draw();
        // Starting values that any ink replaces. If no text is drawn, left stays above right and
        // the ASSERT below stops the test.
        float left = 1e9f, right = -1;
        // Looks 40 pixels past the rectangle on both sides, so text that spills out is measured
        // too. A column counts as empty only when all three rows around the centre line are sky,
        // since a single row can pass through a gap in a letter.
        for (float x = 200; x < 1080; x += 1) {
            if (Near(AtDesign({x, 384}), kSky, 30) && Near(AtDesign({x, 394}), kSky, 30) && Near(AtDesign({x, 374}), kSky, 30))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        ASSERT_LT(left, right) << "text drawn";
        // The leeway of 12 pixels is for the space a letter keeps at its side and for ink the
        // three rows miss.
        if (c.expectLeft >= 0) EXPECT_NEAR(left, c.expectLeft, 12);
        if (c.expectRight >= 0) EXPECT_NEAR(right, c.expectRight, 12);
        if (c.align == TextAlign::Center) EXPECT_NEAR((left + right) / 2, 640, 12);
        // The default look: DejaVu Sans Bold in dark blue.
        bool blue = false;
        // Edge pixels are blends of text and sky, so a single pixel close to the full colour is
        // enough, and both loops stop at the first one.
        for (float x = left; x <= right && !blue; x += 1)
            for (float y = 360; y < 410 && !blue; y += 1) blue = Near(AtDesign({x, y}), {0x23, 0x30, 0x6E, 255}, 10);
        EXPECT_TRUE(blue);
        world.Destroy(o);
        Step();
    }
}

TEST_F(UiDraw, TextWrapsAtItsRectangleWidthUnlessTold) {
    // Draws the text, counts the pixel rows that hold ink and measures how wide the ink is, then
    // removes the object so that the second call starts with an empty canvas. The rows scanned,
    // 184..583, are the 400 high rectangle centred at 384.
    auto inkRows = [&](bool wrap) {
        Object* o = world.CreateObject("Text", canvasObject);
        o->AddComponent<UiRect>()->size = {300, 400};
        auto* t = o->AddComponent<UiText>();
        t->text = "one two three four five six";
        t->fontSize = 40;
        t->wrap = wrap;
        Draw();
        int rows = 0;
        float left = 1e9f, right = -1;
        for (float y = 184; y < 584; y += 1) {
            bool ink = false;
            // Scans the full design width and not just the rectangle's x 490..790, since an
            // unwrapped line is expected to run beyond it.
            for (float x = 0; x < 1280; x += 2)
                if (!Near(AtDesign({x, y}), kSky, 30)) {
                    ink = true;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            // Adds 1 for a row with ink and 0 for one without.
            rows += ink;
        }
        world.Destroy(o);
        Step();
        return std::make_pair(rows, right - left);
    };
    auto [wrappedRows, wrappedWidth] = inkRows(true);
    auto [lineRows, lineWidth] = inkRows(false);
    EXPECT_LE(wrappedWidth, 300);
    EXPECT_GT(lineWidth, 300) << "one long line overflows the rectangle";
    // The unwrapped line serves as the measure of one line's height, so no font size has to be
    // written into the test.
    EXPECT_GT(wrappedRows, 2 * lineRows) << "three or more lines";
}

// A child shown after the updates (here by a later component's update) is
// laid out by the end of that frame, drawn or not; drawing moves nothing.
TEST_F(UiDraw, LayoutIsDoneByTheEndOfTheFrameAndDrawingChangesNothing) {
    Object* list = AddList({300, 400});
    list->AddComponent<UiLayout>()->kind = LayoutKind::Vertical;
    AddImage("First", {0, 0}, {100, 50}, kGreen, list);
    Object* late = &AddImage("Late", {0, 0}, {100, 50}, kRed, list)->GetObject();
    late->SetActive(false);
    // Stands for game code that shows an object in the middle of a frame, after the list has
    // already been set up with the child hidden.
    struct ShowLater : Component {
        Object* target = nullptr;
        void OnUpdate() override { target->SetActive(true); }
    };
    world.CreateObject("Shower")->AddComponent<ShowLater>()->target = late;
    Step();
    UiNode node = ResolveUiNode(*late);
    // The rectangle is in the node's own space with y up, so its top left corner is (x, y + h);
    // toCanvas then carries it into design pixels. Nothing has been drawn so far.
    Vec2 topLeft = node.toCanvas.Apply({node.rect.x, node.rect.y + node.rect.h});
    EXPECT_NEAR(topLeft.x, 100, 0.01f);
    EXPECT_NEAR(topLeft.y, 668 - 50, 0.01f) << "placed under the first child before any drawing";

    Vec3 before = late->LocalPosition();
    Draw();
    // Compared exactly, because a draw that ran the layout again could shift the object by a
    // rounding error.
    EXPECT_EQ(late->LocalPosition(), before);
    // The second child covers x 100..200 and y 568..618, which makes this its centre.
    EXPECT_TRUE(Near(AtDesign({150, 668 - 75}), {255, 0, 0, 255}));
}

TEST_F(UiDraw, LayoutsPlaceChildrenInsidePadding) {
    // The height of 10 is far too small on purpose: fitContent has to replace it.
    Object* list = AddList({300, 10});
    auto* layout = list->AddComponent<UiLayout>();
    layout->kind = LayoutKind::Vertical;
    layout->paddingTop = 20;
    layout->paddingLeft = 10;
    layout->paddingBottom = 30;
    layout->spacing = 5;
    layout->fitContent = true;
    std::vector<Object*> items;
    for (int i = 0; i < 3; ++i) items.push_back(&AddImage("Item", {0, 0}, {100, 50}, kRed, list)->GetObject());
    items[1]->SetActive(false); // hidden children take no room
    // Called directly, so the results can be read without running a frame.
    layout->Apply();
    UiNode first = ResolveUiNode(*items[0]), third = ResolveUiNode(*items[2]), own = ResolveUiNode(*list);
    Vec2 firstTopLeft = first.toCanvas.Apply({first.rect.x, first.rect.y + first.rect.h});
    Vec2 thirdTopLeft = third.toCanvas.Apply({third.rect.x, third.rect.y + third.rect.h});
    EXPECT_NEAR(firstTopLeft.x, 110, 0.01f);
    EXPECT_NEAR(firstTopLeft.y, 648, 0.01f);
    // One item of 50 and one spacing of 5 below the first. The hidden item adds neither its height
    // nor a second spacing.
    EXPECT_NEAR(thirdTopLeft.y, 648 - 55, 0.01f);
    EXPECT_NEAR(own.rect.h, 20 + 50 + 5 + 50 + 30, 0.01f) << "fitContent holds the children";

    layout->kind = LayoutKind::Grid;
    layout->cellSize = {60, 40};
    // Four cells need 4 * 60 + 3 * 5 = 255 of the 290 available; a fifth would need 320.
    layout->columns = 0; // as many as fit in 300 - 10 padding: 4 with spacing 5
    items[1]->SetActive(true);
    for (int i = 0; i < 3; ++i) items.push_back(&AddImage("More", {0, 0}, {10, 10}, kRed, list)->GetObject());
    layout->Apply();
    UiNode fifth = ResolveUiNode(*items[4]);
    Vec2 fifthTopLeft = fifth.toCanvas.Apply({fifth.rect.x, fifth.rect.y + fifth.rect.h});
    EXPECT_NEAR(fifthTopLeft.x, 110, 0.01f) << "the fifth cell starts the second row";
    // One row further down: cell height 40 plus spacing 5.
    EXPECT_NEAR(fifthTopLeft.y, 648 - 45, 0.01f);
    // In a grid the cell decides the size, so the 10 x 10 given above is overwritten.
    EXPECT_EQ(items[4]->GetComponent<UiRect>()->size, (Vec2{60, 40}));
    // Six visible items in four columns make two rows, giving 135 with padding and spacing.
    EXPECT_NEAR(ResolveUiNode(*list).rect.h, 20 + 40 + 5 + 40 + 30, 0.01f);

    layout->kind = LayoutKind::Horizontal;
    layout->align = LayoutAlign::Center;
    layout->fitContent = false;
    layout->Apply();
    UiNode second = ResolveUiNode(*items[1]);
    Vec2 secondTopLeft = second.toCanvas.Apply({second.rect.x, second.rect.y + second.rect.h});
    // The children are still 60 wide from the grid, so the second starts after the left padding,
    // one item and one spacing.
    EXPECT_NEAR(secondTopLeft.x, 100 + 10 + 60 + 5, 0.01f);
}

} // namespace

// Pixel probes of headless frames of the world: shapes and their edges,
// draw order, alpha, flips, emoji, text, the letterbox and the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/log.h"
#include "platform/render/render_system.h"
#include "platform/render/sorting_group.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Draws small worlds into a headless frame and compares chosen pixels with the colour that ought
// to be there. Cases build sprites with AddSprite, call Draw and read back with At, which maps a
// world point through the camera, or with AtScreen, which takes frame pixels directly. The probes
// see the last frame drawn, so a change to the world needs another Draw before it can be checked.
// The table-driven cases reuse one world, which is why each row destroys its objects and steps
// before the next.
class WorldFrame : public RenderFixture {};

// A 2 x 2 shape centred at the origin, probed just inside and just outside
// its edge: the edge is where the shape says, for every kind.
TEST_F(WorldFrame, ShapeColourInsideAndOutsideItsEdge) {
    struct Case {
        const char* what;
        Sprite sprite;
        Vec2 point;
        bool inside;
    };
    Sprite rounded = Sprite::RoundedRect({2, 2}, 0.6f, kRed);
    Sprite triangle = Sprite::Polygon({{-1, -1}, {1, -1}, {0, 1}}, kRed);
    // The outside probes for curved and slanted shapes lie within the 2 x 2 box, so drawing the
    // bounding box would fail them. For the ellipse, 0.8 squared twice is 1.28, beyond 1. The
    // triangle at y = 0.8 is only 0.1 wide to each side of the middle, so x = 0.5 misses it.
    const Case cases[] = {
        {"rectangle centre", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {0, 0}, true},
        {"rectangle near its corner", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {0.93f, 0.93f}, true},
        {"right of the rectangle", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {1.07f, 0}, false},
        {"above the rectangle", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {0, 1.07f}, false},
        {"ellipse on its axis", Sprite::Ellipse({2, 2}, kRed), {0.93f, 0}, true},
        {"ellipse's box corner", Sprite::Ellipse({2, 2}, kRed), {0.8f, 0.8f}, false},
        {"wide ellipse across", Sprite::Ellipse({4, 1}, kRed), {1.9f, 0}, true},
        {"wide ellipse above", Sprite::Ellipse({4, 1}, kRed), {0, 0.57f}, false},
        {"rounded rectangle edge", rounded, {0.93f, 0}, true},
        {"rounded rectangle cut corner", rounded, {0.93f, 0.93f}, false},
        {"triangle middle", triangle, {0, -0.3f}, true},
        {"triangle beside its tip", triangle, {0.5f, 0.8f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* r = AddSprite("Shape", c.sprite);
        Draw();
        Color32 got = At(c.point);
        EXPECT_TRUE(Near(got, c.inside ? Color32{255, 0, 0, 255} : kSky)) << Show(got);
        // The rows all draw at the origin, so a shape left behind would spoil later ones: an old
        // rectangle would turn the triangle's (0.5, 0.8) probe red.
        world.Destroy(&r->GetObject());
        world.Step(1 / 60.f);
    }
}

TEST_F(WorldFrame, OutlineLiesInsideTheEdgeAndGradientRunsBottomToTop) {
    Sprite s = Sprite::Shape(ShapeKind::Rectangle, {4, 4}, Color::White());
    s.outline = kBlue;
    // The square's right edge is 2 from its centre, so an outline of 0.3 kept inside covers 1.7 to
    // 2: the probe at 1.85 is blue, 1.5 is still white fill and 2.1 is sky.
    s.outlineWidth = 0.3f;
    AddSprite("Outlined", s, {-4, 0});
    Sprite g = Sprite::Shape(ShapeKind::Rectangle, {2, 6});
    g.gradient = true;
    g.gradientFrom = kRed;
    g.gradientTo = kBlue;
    AddSprite("Gradient", g, {4, 0});
    Draw();
    EXPECT_TRUE(Near(At({-4 + 1.85f, 0}), {0, 0, 255, 255})) << Show(At({-4 + 1.85f, 0}));
    EXPECT_TRUE(Near(At({-4 + 1.5f, 0}), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At({-4 + 2.1f, 0}), kSky));
    // The ends are probed 0.1 inside a height of 6, where the mix is 1/60 of the way along: about
    // 251 of one colour and 4 of the other, hence the limits 240 and 15.
    Color32 bottom = At({4, -2.9f}), middle = At({4, 0}), top = At({4, 2.9f});
    EXPECT_GT(bottom.r, 240);
    EXPECT_LT(bottom.b, 15);
    EXPECT_GT(top.b, 240);
    EXPECT_LT(top.r, 15);
    EXPECT_NEAR(middle.r, 128, 4);
    EXPECT_NEAR(middle.b, 128, 4);
}

// Two overlapping squares: which one shows where they overlap.
TEST_F(WorldFrame, LayerThenOrderThenHierarchyDecideWhatIsOnTop) {
    struct Case {
        const char* what;
        const char* redLayer;
        int redOrder;
        const char* greenLayer;
        int greenOrder;
        bool redOnTop; // red is made first, so it is earlier in the hierarchy
    };
    // Layer is compared first, then order, then hierarchy. The Foreground and Background rows give
    // the losing layer the higher order (100 against -100 or 0), so they fail if order is looked
    // at before layer.
    const Case cases[] = {
        {"higher order on top", "Default", 1, "Default", 0, true},
        {"lower order below", "Default", 0, "Default", 1, false},
        {"equal order: later in the hierarchy on top", "Default", 0, "Default", 0, false},
        {"negative orders count too", "Default", -1, "Default", -5, true},
        {"a later layer beats any order", "Foreground", -100, "Default", 100, true},
        {"Background is under Default", "Background", 100, "Default", 0, false},
        {"an unknown layer draws as Default", "NoSuchLayer", 2, "Default", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* red = AddSprite("Red", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {0, 0}, c.redOrder);
        red->sortingLayer = c.redLayer;
        SpriteRenderer* green =
            AddSprite("Green", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kGreen), {0.5f, 0}, c.greenOrder);
        green->sortingLayer = c.greenLayer;
        Draw();
        // Red covers x -1 to 1 and green -0.5 to 1.5, so 0.2 lies in both, while -0.8 is red alone
        // and 1.3 green alone.
        Color32 overlap = At({0.2f, 0});
        EXPECT_TRUE(Near(overlap, c.redOnTop ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255})) << Show(overlap);
        // Where they do not overlap, each shows itself.
        EXPECT_TRUE(Near(At({-0.8f, 0}), {255, 0, 0, 255}));
        EXPECT_TRUE(Near(At({1.3f, 0}), {0, 255, 0, 255}));
        world.Destroy(&red->GetObject());
        world.Destroy(&green->GetObject());
        world.Step(1 / 60.f);
    }
}

// Equal layer and order: the place in the hierarchy decides, whatever order
// the sprites were made in (drawables come from a list in creation order).
TEST_F(WorldFrame, AtEqualOrderTheHierarchyDecidesNotTheOrderOfMaking) {
    struct Case {
        const char* what;
        std::function<void(Object* red, Object* green)> arrange; // red was made first
        bool redOnTop;
    };
    // Drawing follows a walk of the hierarchy in which parents come before children and earlier
    // siblings before later ones, and what is drawn last is on top. Moving green to index 0
    // therefore puts it underneath, and so does keeping it across scenes. As red's child green
    // stays on top even at sibling index 0, because that index counts only among red's children.
    const Case cases[] = {
        {"as made: the later one on top", [](Object*, Object*) {}, false},
        {"moved to the front of the roots", [](Object*, Object* green) { green->SetSiblingIndex(0); }, true},
        {"a child draws after its parent", [](Object* red, Object* green) { red->SetParent(green); }, true},
        {"a later sibling under a parent", [](Object* red, Object* green) {
             green->SetParent(red);
             green->SetSiblingIndex(0);
         }, false},
        {"an earlier scene draws first", [&](Object*, Object* green) {
             world.KeepAcrossScenes(green); // the kept scene is the first of all
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* red = &AddSprite("Red", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {0, 0})->GetObject();
        Object* green = &AddSprite("Green", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kGreen), {0.5f, 0})->GetObject();
        c.arrange(red, green);
        Draw();
        Color32 overlap = At({0.2f, 0});
        EXPECT_TRUE(Near(overlap, c.redOnTop ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255})) << Show(overlap);
        world.Destroy(red);
        world.Destroy(green);
        world.Step(1 / 60.f);
    }
}

// The drawing order is kept from frame to frame: every change that can
// reorder, hide or add a drawable after a frame was drawn shows in the next
// one, in the picture and in what presses pick.
TEST_F(WorldFrame, ChangesAfterAFrameReachTheNextFramesOrder) {
    struct Scene {
        SpriteRenderer* red;   // made first: under green
        SpriteRenderer* green;
        Object* group;         // red's parent, a group at order 0
        Object* spare;         // an empty object made before the first frame
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        Color32 overlap;     // what shows where red and green overlap afterwards
        bool picksRedFirst;  // red's drawing rank above green's afterwards (an object ranks with what is below it)
    };
    // Byte colours for comparing with the frame; kRed, kGreen and kBlue are float colours for
    // building sprites.
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    const Case cases[] = {
        {"nothing changed", [](Scene&) {}, green, false},
        {"a lower sorting order", [](Scene& s) { s.green->sortingOrder = -1; }, red, true},
        {"an earlier sorting layer", [](Scene& s) { s.green->sortingLayer = "Background"; }, red, true},
        {"the group around red raised", [](Scene& s) { s.group->GetComponent<SortingGroup>()->sortingOrder = 1; }, red, true},
        {"the group's layer raised", [](Scene& s) { s.group->GetComponent<SortingGroup>()->sortingLayer = "Foreground"; }, red, true},
        {"green moved before red's group", [](Scene& s) { s.green->GetObject().SetSiblingIndex(0); }, red, true},
        {"green put under red", [](Scene& s) { s.green->GetObject().SetParent(&s.red->GetObject()); s.green->GetObject().SetSiblingIndex(0); }, green, false},
        {"red put under green", [](Scene& s) { s.red->GetObject().SetParent(&s.green->GetObject()); }, red, false},
        {"green hidden", [](Scene& s) { s.green->GetObject().SetActive(false); }, red, true},
        {"green's renderer disabled", [](Scene& s) { s.green->SetEnabled(false); }, red, true},
        {"green hidden and shown again", [](Scene& s) {
             s.green->GetObject().SetActive(false);
             s.green->GetObject().SetActive(true);
         }, green, false},
        {"green destroyed", [this](Scene& s) { world.Destroy(&s.green->GetObject()); world.Step(1 / 60.f); }, red, true},
        {"a renderer added to an object made earlier", [](Scene& s) {
             s.spare->SetLocalPosition({0.2f, 0});
             auto* r = s.spare->AddComponent<SpriteRenderer>();
             r->sprite = Sprite::Shape(ShapeKind::Rectangle, {0.5f, 0.5f}, kBlue);
             r->sortingOrder = 9;
         }, blue, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.group = world.CreateObject("Group");
        s.group->AddComponent<SortingGroup>();
        s.red = AddSprite("Red", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {0, 0}, 0, s.group);
        s.green = AddSprite("Green", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kGreen), {0.5f, 0});
        s.spare = world.CreateObject("Spare");
        // Draws one frame before the change so that there is an earlier order that could wrongly
        // be reused. The assertion after it confirms green starts on top; without that, rows
        // expecting green could pass for the wrong reason.
        world.Step(1 / 60.f);
        Draw();
        ASSERT_TRUE(Near(At({0.2f, 0}), green)) << Show(At({0.2f, 0}));
        // One row destroys green, after which the raw pointer in the scene must not be used. The
        // handle tests false once the object is gone, and the rank below then falls back to 0.
        Handle<Object> greenObject(&s.green->GetObject());
        // No step follows the change, apart from the one the destroying row makes itself, so
        // drawing alone has to notice what changed.
        c.change(s);
        Draw();
        EXPECT_TRUE(Near(At({0.2f, 0}), c.overlap)) << Show(At({0.2f, 0}));
        RenderSystem& rs = RenderSystem::Of(world);
        int greenRank = greenObject ? rs.DrawRank(*greenObject) : 0;
        // An object ranks with what is below it in the hierarchy, so picture and rank can differ.
        // With red put under green, red shows on top, yet its rank is not above green's because
        // green's takes in red's.
        EXPECT_EQ(rs.DrawRank(s.red->GetObject()) > greenRank, c.picksRedFirst);
        // Red is not listed because it sits under the group, or under green in one row, and is
        // expected to go with its parent.
        for (Object* o : {s.group, greenObject.Get(), s.spare}) world.Destroy(o);
        world.Step(1 / 60.f);
    }
}

TEST_F(WorldFrame, SortingGroupSortsItsSubtreeAsOneUnit) {
    Object* group = world.CreateObject("Group");
    group->AddComponent<SortingGroup>()->sortingOrder = 1;
    AddSprite("Inside", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {0, 0}, 100, group);
    SpriteRenderer* outside = AddSprite("Outside", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kGreen), {0.5f, 0}, 5);
    Draw();
    // The child's order 100 counts only inside the group; the group (order 1) is under order 5.
    EXPECT_TRUE(Near(At({0.2f, 0}), {0, 255, 0, 255})) << Show(At({0.2f, 0}));
    // Outside's 0 is now below the group's 1, so the whole group comes out on top.
    outside->sortingOrder = 0;
    Draw();
    EXPECT_TRUE(Near(At({0.2f, 0}), {255, 0, 0, 255}));
}

TEST_F(WorldFrame, AlphaBlendsOverWhatIsBelowAndIsClampedWhenDrawn) {
    // A white backing from x -6 to 6 and y -3 to 3 makes the blends easy to work out: red at alpha
    // 0.5 leaves half of white's green and blue, 255 x 0.5 = 128.
    AddSprite("White", Sprite::Shape(ShapeKind::Rectangle, {12, 6}, Color::White()), {0, 0}, 0);
    SpriteRenderer* half = AddSprite("Half", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {-4, 0}, 1);
    half->color.a = 0.5f;
    SpriteRenderer* counted = AddSprite("Counted", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {0, 0}, 1);
    counted->color.a = 3; // an alpha used as a counter stays as set and draws opaque
    SpriteRenderer* clear = AddSprite("Clear", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {4, 0}, 1);
    clear->color.a = 0;
    SpriteRenderer* tinted = AddSprite("Tinted", Sprite::Shape(ShapeKind::Rectangle, {1, 1}, Color::White()), {0, 2.2f}, 1);
    // The renderer's colour multiplies the sprite's own, so white becomes 255 x 0.5 = 128, 255 and
    // 255 x 0.25 = 64.
    tinted->color = {0.5f, 1, 0.25f, 1};
    Draw();
    EXPECT_TRUE(Near(At({-4, 0}), {255, 128, 128, 255})) << Show(At({-4, 0}));
    EXPECT_TRUE(Near(At({0, 0}), {255, 0, 0, 255}));
    // Clamping must happen on the way to the frame only; writing it back to the component would
    // lose the count.
    EXPECT_FLOAT_EQ(counted->color.a, 3);
    EXPECT_TRUE(Near(At({4, 0}), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At({0, 2.2f}), {128, 255, 64, 255})) << Show(At({0, 2.2f}));
}

// A sprite red on its left half and blue on its right.
Sprite LeftRedRightBlue() {
    Sprite s = Sprite::Shape(ShapeKind::Rectangle, {2, 2});
    s.gradient = true;
    s.gradientAngle = 90; // left to right
    s.gradientFrom = kRed;
    s.gradientTo = kBlue;
    return s;
}

TEST_F(WorldFrame, NegativeScaleAndFlipsMirrorTheSprite) {
    SpriteRenderer* plain = AddSprite("Plain", LeftRedRightBlue(), {-5, 0});
    SpriteRenderer* scaled = AddSprite("Scaled", LeftRedRightBlue(), {0, 0});
    scaled->GetObject().SetLocalScale({-1, 1, 1});
    SpriteRenderer* flipped = AddSprite("Flipped", LeftRedRightBlue(), {5, 0});
    flipped->flipX = true;
    SpriteRenderer* upside = AddSprite("Upside", Sprite::Polygon({{-1, -1}, {1, -1}, {0, 1}}, kGreen), {0, 3});
    upside->GetObject().SetLocalScale({1, -1, 1});
    Draw();
    // Each probe is 0.8 from its sprite's centre, a tenth of the way in from a side, where the
    // nearer colour is still about 230. The plain sprite at x = -5 is the control that the
    // mirrored two are read against.
    EXPECT_GT(At({-5.8f, 0}).r, 200);
    EXPECT_GT(At({-4.2f, 0}).b, 200);
    EXPECT_GT(At({-0.8f, 0}).b, 200);
    EXPECT_GT(At({0.8f, 0}).r, 200);
    EXPECT_GT(At({4.2f, 0}).b, 200);
    EXPECT_GT(At({5.8f, 0}).r, 200);
    // The triangle's tip now points down: wide at the top, narrow at the bottom.
    EXPECT_TRUE(Near(At({0.8f, 3.9f}), {0, 255, 0, 255})) << Show(At({0.8f, 3.9f}));
    // Turned over about y = 3, the triangle has its base at y = 4 and its tip at y = 2. At y = 3.9
    // it reaches 0.95 to each side, so x = 0.8 is inside; at y = 2.1 it reaches only 0.05. Without
    // the mirroring both probes would come out the other way round.
    EXPECT_TRUE(Near(At({0.8f, 2.1f}), kSky));
    (void)plain;
}

TEST_F(WorldFrame, RotationTurnsTheSpriteAboutItsObject) {
    SpriteRenderer* bar = AddSprite("Bar", Sprite::Shape(ShapeKind::Rectangle, {4, 0.5f}, kRed));
    // The angle is in degrees: a quarter turn makes the 4 x 0.5 bar reach 2 up and down but only
    // 0.25 sideways.
    bar->GetObject().SetLocalRotation(90);
    Draw();
    EXPECT_TRUE(Near(At({0, 1.8f}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At({1.8f, 0}), kSky));
}

TEST_F(WorldFrame, EmojiAreDrawnInColourAtTheirSize) {
    AddSprite("Dog", Sprite::Emoji("\xF0\x9F\x90\xB6", 2)); // 🐶
    Draw();
    // Count coloured pixels inside the 2 x 2 box and any outside it.
    Vec2 lo = ScreenOf({-1, 1}), hi = ScreenOf({1, -1});
    int coloured = 0, strays = 0;
    for (int y = 0; y < target.Height(); y += 2)
        for (int x = 0; x < target.Width(); x += 2) {
            Color32 c = AtScreen(x, y);
            if (Near(c, kSky, 6)) continue;
            // Screen y grows downwards, so lo, taken from the world's upper left, holds the
            // smaller values. The margin of one pixel allows for soft edges that spill over the
            // box.
            bool inBox = x >= lo.x - 1 && x <= hi.x + 1 && y >= lo.y - 1 && y <= hi.y + 1;
            (inBox ? coloured : strays)++;
        }
    // Divided by 4 because the loop looks at every second pixel in both directions, one in four.
    int boxPixels = int((hi.x - lo.x) * (hi.y - lo.y) / 4);
    EXPECT_GT(coloured, boxPixels / 2); // the dog's face fills most of its box
    EXPECT_EQ(strays, 0);
    // Not a grey silhouette: some pixel is clearly coloured (the tongue, the ears).
    bool saturated = false;
    for (int y = int(lo.y); y < int(hi.y) && !saturated; ++y)
        for (int x = int(lo.x); x < int(hi.x) && !saturated; ++x) {
            Color32 c = AtScreen(x, y);
            // The gap between the strongest and weakest channel is 0 for any grey, and 64 for the
            // sky (255 - 191), so a gap over 100 can come from neither.
            saturated = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 100;
        }
    EXPECT_TRUE(saturated);
}

TEST_F(WorldFrame, TextIsDrawnInDarkBlue) {
    AddSprite("Label", Sprite::Text("Mirel", 100));
    Draw();
    // The extents start beyond any column, so the first matching pixel sets both. If nothing
    // matches, the count check below fails as well.
    int blue = 0, extentLeft = 1 << 30, extentRight = -1;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if (Near(AtScreen(x, y), {0x23, 0x30, 0x6E, 255}, 8)) {
                ++blue;
                extentLeft = std::min(extentLeft, x);
                extentRight = std::max(extentRight, x);
            }
    EXPECT_GT(blue, 500);
    // Centred on its object: the ink is balanced around the frame's centre.
    EXPECT_NEAR((extentLeft + extentRight) / 2.0, 640, 20);
}

TEST_F(WorldFrame, HiddenObjectsAndDisabledRenderersAreNotDrawn) {
    SpriteRenderer* off = AddSprite("Off", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {-3, 0});
    off->SetEnabled(false);
    SpriteRenderer* hidden = AddSprite("Hidden", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {3, 0});
    hidden->GetObject().SetActive(false);
    // A sprite left at its defaults draws nothing, so the centre stays sky.
    AddSprite("Nothing", Sprite(), {0, 0});
    Draw();
    EXPECT_TRUE(Near(At({-3, 0}), kSky));
    EXPECT_TRUE(Near(At({3, 0}), kSky));
    EXPECT_TRUE(Near(At({0, 0}), kSky));
}

TEST_F(WorldFrame, CameraPositionAndSizeChooseWhatIsSeen) {
    AddSprite("Mark", Sprite::Shape(ShapeKind::Rectangle, {1, 1}, kRed), {20, 5});
    // The view reaches about 8.3 units to each side, so a mark at x = 20 is visible only if the
    // camera's position is followed.
    cameraObject->SetPosition({20, 5, -10});
    Draw();
    EXPECT_TRUE(Near(AtScreen(640, 384), {255, 0, 0, 255}));
    // Twice the orthographic size: the unit square is half as many pixels across.
    camera->orthographicSize = 10;
    Draw();
    // At size 10 the view is 20 units over 768 pixels, 38.4 per unit, so the square ends 19.2 from
    // the centre, between 17 and 22. At size 5 it would end at 38.4 and the second probe would be
    // red.
    EXPECT_TRUE(Near(AtScreen(640 + 17, 384), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(AtScreen(640 + 22, 384), kSky));
}

class WideFrame : public RenderFixture {
protected:
    // The test framework creates fixtures without arguments, so another frame size has to come
    // from a derived class.
    WideFrame() : RenderFixture(1600, 768) {}
};

TEST_F(WideFrame, OtherWindowShapesAreLetterboxed) {
    // Larger than the whole view, so red fills it and a black pixel can only belong to a bar.
    AddSprite("Edge", Sprite::Shape(ShapeKind::Rectangle, {40, 40}, kRed));
    Draw();
    // A 1280-wide view in the middle of 1600: black bars of 160 on each side.
    EXPECT_TRUE(Near(AtScreen(150, 384), kBar));
    EXPECT_TRUE(Near(AtScreen(1450, 384), kBar));
    EXPECT_TRUE(Near(AtScreen(170, 384), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(AtScreen(1429, 384), {255, 0, 0, 255}));
    // Too tall this time: the view stays 768 high, leaving (1000 - 768) / 2 = 116 rows of bar
    // above and below, so row 110 is bar and row 120 is not.
    target.Resize(1280, 1000);
    Draw();
    EXPECT_TRUE(Near(AtScreen(640, 110), kBar));
    EXPECT_TRUE(Near(AtScreen(640, 120), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(AtScreen(640, 890), kBar));
}

TEST_F(WorldFrame, NoCameraDrawsNoWorldAndSaysSoOnce) {
    LogCapture log;
    world.Destroy(cameraObject);
    world.Step(1 / 60.f);
    AddSprite("Unseen", Sprite::Shape(ShapeKind::Rectangle, {40, 40}, kRed));
    Draw();
    Draw();
    // Uses AtScreen because At works through the camera, which was destroyed with its object.
    EXPECT_TRUE(Near(AtScreen(640, 384), kSky));
    int lines = 0;
    for (auto& l : log.Lines()) lines += l.text.find("no active camera") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(WorldFrame, TheRasteriserDrawsTheSameFrameWhateverTheThreadCount) {
    // Neighbours overlap and alpha runs from 0.6 to 0.99, so the result depends on the order of
    // blending and not just on which sprite is on top.
    for (int i = 0; i < 40; ++i) {
        SpriteRenderer* r = AddSprite("S", i % 2 ? Sprite::Ellipse({1.5f, 1}, kRed) : Sprite::Emoji("\xE2\xAD\x90", 1.3f),
                                      {-7.0f + 0.37f * i, -4.0f + 0.21f * i}, i % 5);
        r->GetObject().SetLocalRotation(9.0f * i);
        r->color.a = 0.6f + 0.01f * i;
    }
    // The backend is fixed here rather than taken from the environment, so the rasteriser is
    // tested in both kinds of run; the last option is the thread count, 1 against 6.
    HeadlessTarget a(HeadlessTarget::Options{1280, 768, RenderBackend::Cpu, 1});
    HeadlessTarget b(HeadlessTarget::Options{1280, 768, RenderBackend::Cpu, 6});
    renderer.Render(world, a);
    renderer.Render(world, b);
    // Compared exactly, without Near's tolerance: a single differing byte means the split between
    // threads shows in the picture.
    EXPECT_EQ(a.Frame().Pixels(), b.Frame().Pixels());
}

} // namespace

// Pictures painted once into a texture: the subtree's sprites in draw order,
// the area of the root's own space filling the texture (wherever the root
// stands and whether or not it is shown), templates too, and an empty area
// giving a clear picture with a warning.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/pixel_texture.h"
#include "platform/render/sprite_painter.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

SpriteRenderer* AddRect(Object* o, Vec2 size, Color fill, int order = 0) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Shape(ShapeKind::Rectangle, size, fill);
    r->sortingOrder = order;
    return r;
}

// The texture's colour at a point of the painted area given in fractions
// (0, 0 is the lower left).
Color32 At(const PixelTexture& t, float fx, float fy) {
    return t.GetPixel(int(fx * float(t.Width())), int(fy * float(t.Height())));
}

// A 4 x 2 picture: a green ground over the lower 60 %, a red sun in the
// upper right drawn over it by its order although it comes first, a blue
// patch hidden and a yellow one switched off (neither painted).
Object* BuildPicture(World& world, Object* root) {
    Object* sun = world.CreateObject("Sun", root);
    sun->SetLocalPosition({1.5f, 0.5f, 0});
    AddRect(sun, {1, 1}, kRed, 5);
    Object* ground = world.CreateObject("Ground", root);
    ground->SetLocalPosition({0, -0.5f, 0});
    AddRect(ground, {4, 1.4f}, kGreen, 1); // up to 0.2, under the sun
    Object* hidden = world.CreateObject("Hidden", root);
    AddRect(hidden, {4, 2}, kBlue, 9);
    hidden->SetActive(false);
    AddRect(world.CreateObject("Off", root), {4, 2}, {1, 1, 0, 1}, 9)->SetEnabled(false);
    return root;
}

TEST(SpritePainter, PaintsTheSubtreeInDrawOrderWhereverItStands) {
    World world;
    world.CreateScene("test");
    Object* root = world.CreateObject("Picture");
    BuildPicture(world, root);
    struct Case { const char* what; Vec3 position; float scale; bool shown; };
    const Case cases[] = {{"at the origin, shown", {0, 0, 0}, 1, true},
                          {"moved and scaled, hidden", {7, -3, 0}, 2.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->SetLocalPosition(c.position);
        root->SetLocalScale(c.scale);
        root->SetActive(c.shown);
        auto tex = PaintSprites(*root, {-2, -1, 4, 2}, 80, 40);
        ASSERT_EQ(tex->Width(), 80);
        ASSERT_EQ(tex->Height(), 40);
        EXPECT_TRUE(Near(At(*tex, 0.1f, 0.2f), {0, 255, 0, 255})) << Show(At(*tex, 0.1f, 0.2f));
        EXPECT_TRUE(Near(At(*tex, 0.1f, 0.8f), {0, 0, 0, 0})) << "nothing above the ground on the left";
        EXPECT_TRUE(Near(At(*tex, 0.85f, 0.75f), {255, 0, 0, 255})) << Show(At(*tex, 0.85f, 0.75f));
        // Where the sun meets the ground the sun's higher order wins.
        EXPECT_TRUE(Near(At(*tex, 0.85f, 0.45f), {0, 255, 0, 255})) << "below the sun's lower edge";
        EXPECT_TRUE(Near(At(*tex, 0.85f, 0.55f), {255, 0, 0, 255})) << Show(At(*tex, 0.85f, 0.55f));
    }
}

TEST(SpritePainter, PaintsATemplateOutsideAnyWorld) {
    World world;
    world.CreateScene("test");
    Object* built = BuildPicture(world, world.CreateObject("Picture"));
    // A world-less copy, as the template library holds its objects.
    std::unique_ptr<Object> copy = std::make_unique<Object>("Picture");
    for (auto& child : built->Children()) {
        auto part = std::make_unique<Object>(child->Name());
        part->SetLocalPosition(child->LocalPosition());
        part->SetActive(child->ActiveSelf());
        for (auto* r : child->GetComponents<SpriteRenderer>()) {
            auto* same = part->AddComponent<SpriteRenderer>();
            same->sprite = r->sprite;
            same->sortingOrder = r->sortingOrder;
            same->SetEnabled(r->Enabled());
        }
        copy->AdoptChild(std::move(part));
    }
    ASSERT_TRUE(copy->IsTemplate());
    auto tex = PaintSprites(*copy, {-2, -1, 4, 2}, 40, 20);
    EXPECT_TRUE(Near(At(*tex, 0.1f, 0.2f), {0, 255, 0, 255})) << Show(At(*tex, 0.1f, 0.2f));
    EXPECT_TRUE(Near(At(*tex, 0.85f, 0.75f), {255, 0, 0, 255})) << Show(At(*tex, 0.85f, 0.75f));
    EXPECT_TRUE(Near(At(*tex, 0.1f, 0.8f), {0, 0, 0, 0}));
}

TEST(SpritePainter, AnEmptyAreaGivesAClearPictureWithAWarning) {
    World world;
    world.CreateScene("test");
    Object* root = BuildPicture(world, world.CreateObject("Picture"));
    for (Rect area : {Rect{0, 0, 0, 2}, Rect{0, 0, 4, -1}, Rect{0, 0, std::nanf(""), 2}}) {
        LogCapture logs;
        auto tex = PaintSprites(*root, area, 16, 8);
        for (Color32 c : tex->Pixels()) ASSERT_EQ(c, Color32{});
        EXPECT_TRUE(logs.Contains("the area to paint is empty"));
        EXPECT_EQ(logs.CountAt(LogLevel::Warning), 1);
    }
}

} // namespace

// Sprite masks (each puzzle piece clips its own picture) and particle effects.
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

class Masks : public RenderFixture {
protected:
    // A piece: a sorting group with an elliptical mask and a big masked picture two levels down.
    SpriteRenderer* Piece(const std::string& name, Vec3 at, Color picture, int order) {
        Object* piece = world.CreateObject(name);
        piece->SetLocalPosition(at);
        piece->AddComponent<SortingGroup>()->sortingOrder = order;
        piece->AddComponent<SpriteMask>()->sprite = Sprite::Ellipse({2, 2});
        Object* holder = world.CreateObject("Holder", piece);
        SpriteRenderer* pic = AddSprite("Picture", Sprite::Shape(ShapeKind::Rectangle, {6, 6}, picture), {}, 0, holder);
        pic->maskInteraction = MaskInteraction::VisibleInsideMask;
        return pic;
    }
};

TEST_F(Masks, AMaskClipsTheMaskedSpritesOfItsOwnGroupOnly) {
    Piece("Left", {-1.5f, 0}, kRed, 2); // drawn over the right piece
    Piece("Right", {1.5f, 0}, kGreen, 1);
    SpriteRenderer* plain = AddSprite("Plain", Sprite::Shape(ShapeKind::Rectangle, {1, 1}, kBlue), {0, 3});
    Draw();
    EXPECT_TRUE(Near(At({-1.5f, 0}), {255, 0, 0, 255})) << Show(At({-1.5f, 0}));
    EXPECT_TRUE(Near(At({1.5f, 0}), {0, 255, 0, 255}));
    // Inside each picture but outside its own mask: clipped away, even
    // where the other piece's mask lies.
    EXPECT_TRUE(Near(At({-1.5f, 1.3f}), kSky));
    EXPECT_TRUE(Near(At({1.5f, -1.3f}), kSky));
    // The left picture reaches over the right piece's mask but stays clipped
    // by its own, so the right picture shows there.
    EXPECT_TRUE(Near(At({0.7f, 0}), {0, 255, 0, 255})) << Show(At({0.7f, 0}));
    EXPECT_TRUE(Near(At({0, 0}), kSky));
    // A sprite that asks for no mask is untouched, and the mask itself is not drawn.
    EXPECT_TRUE(Near(At({0, 3}), {0, 0, 255, 255}));
    (void)plain;
}

TEST_F(Masks, InsideWithoutAMaskShowsNothingAndOutsideShowsAllButTheMask) {
    SpriteRenderer* lonely = AddSprite("Lonely", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed), {-4, 0});
    lonely->maskInteraction = MaskInteraction::VisibleInsideMask;
    Object* hole = world.CreateObject("Hole");
    hole->SetLocalPosition({4, 0});
    hole->AddComponent<SpriteMask>()->sprite = Sprite::Ellipse({1, 1});
    SpriteRenderer* around = AddSprite("Around", Sprite::Shape(ShapeKind::Rectangle, {3, 3}, kGreen), {4, 0});
    around->maskInteraction = MaskInteraction::VisibleOutsideMask;
    Draw();
    EXPECT_TRUE(Near(At({-4, 0}), kSky));
    EXPECT_TRUE(Near(At({4, 0}), kSky));
    EXPECT_TRUE(Near(At({5.2f, 0}), {0, 255, 0, 255}));
    // A disabled mask masks nothing: the inside-only sprite nearby disappears with it.
    lonely->GetObject().SetLocalPosition({4, 0});
    lonely->sortingOrder = 5;
    Draw();
    EXPECT_TRUE(Near(At({4, 0}), {255, 0, 0, 255}));
    hole->GetComponent<SpriteMask>()->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(At({4, 0}), {0, 255, 0, 255})) << Show(At({4, 0}));
}

class Particles : public RenderFixture {
protected:
    ParticleEmitter* Emitter(Vec3 at = {}) {
        Object* o = world.CreateObject("Effect");
        o->SetLocalPosition(at);
        auto* e = o->AddComponent<ParticleEmitter>();
        e->sprite = Sprite::Shape(ShapeKind::Rectangle, {0.3f, 0.3f}, kRed);
        e->gravity = {0, 0};
        return e;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.f) world.Step(1 / 60.f);
    }
    int RedPixels() {
        int n = 0;
        for (int y = 0; y < target.Height(); y += 2)
            for (int x = 0; x < target.Width(); x += 2) n += AtScreen(x, y).r > 200 && AtScreen(x, y).g < 80;
        return n;
    }
};

TEST_F(Particles, ABurstFliesOutFadesAndEnds) {
    ParticleEmitter* e = Emitter();
    e->burstCount = 25;
    e->lifetime = 0.5f;
    e->lifetimeVariation = 0;
    e->speedMin = e->speedMax = 4;
    world.Step(1 / 60.f); // plays on its first frame
    EXPECT_EQ(e->ParticleCount(), 25);
    Run(0.2f);
    for (auto& p : e->Particles()) EXPECT_NEAR(p.position.Length(), 4 * p.age, 0.05f);
    Draw();
    EXPECT_GT(RedPixels(), 50);
    EXPECT_TRUE(Near(At({0, 0}), kSky)) << "they have left the centre";
    Run(0.4f);
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_FALSE(e->IsAlive());
    Draw();
    EXPECT_EQ(RedPixels(), 0);
}

TEST_F(Particles, LoopingKeepsEmittingUntilStopLooping) {
    ParticleEmitter* e = Emitter();
    e->burstCount = 0;
    e->looping = true;
    e->rate = 30;
    e->lifetime = 0.5f;
    e->lifetimeVariation = 0;
    Run(2);
    EXPECT_TRUE(e->IsPlaying());
    EXPECT_NEAR(e->ParticleCount(), 15, 2); // half a second's worth alive at any time
    e->StopLooping();
    EXPECT_TRUE(e->IsAlive());
    Run(0.6f);
    EXPECT_FALSE(e->IsAlive());
    EXPECT_EQ(e->ParticleCount(), 0);
}

TEST_F(Particles, ColourOverLifeAndGravity) {
    ParticleEmitter* e = Emitter();
    e->burstCount = 1;
    e->speedMin = e->speedMax = 0;
    e->lifetime = 1;
    e->lifetimeVariation = 0;
    e->startSize = e->endSize = 10; // a 3 x 3 square
    world.Step(1 / 60.f);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), {255, 0, 0, 255}, 12)) << Show(At({0, 0}));
    Run(0.5f);
    Draw();
    // Halfway through its life the default end colour (clear) has faded it by half.
    EXPECT_NEAR(At({0, 0}).g, (0xE6 + 1) / 2, 12);
    e->gravity = {0, -10};
    Run(0.3f);
    ASSERT_EQ(e->ParticleCount(), 1);
    EXPECT_LT(e->Particles()[0].position.y, -0.3f);
}

TEST_F(Particles, TheSameSeedGivesTheSameEffect) {
    auto positions = [&] {
        Rng().Seed(42);
        ParticleEmitter* e = Emitter();
        e->burstCount = 8;
        world.Step(1 / 60.f);
        Run(0.1f);
        std::vector<Vec2> out;
        for (auto& p : e->Particles()) out.push_back(p.position);
        world.Destroy(&e->GetObject());
        world.Step(1 / 60.f);
        return out;
    };
    EXPECT_EQ(positions(), positions());
}

TEST_F(Particles, SortingOrderPlacesTheEffectAmongSprites) {
    ParticleEmitter* e = Emitter();
    e->burstCount = 1;
    e->speedMin = e->speedMax = 0;
    e->startSize = e->endSize = 5;
    world.Step(1 / 60.f);
    AddSprite("Cover", Sprite::Shape(ShapeKind::Rectangle, {4, 4}, kGreen), {}, 3);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), {0, 255, 0, 255}));
    e->SetSortingOrder(4);
    Draw();
    EXPECT_GT(At({0, 0}).r, 200);
}

TEST_F(Particles, StopRemovesEveryParticleAndEmitCapsAtMaxParticles) {
    ParticleEmitter* e = Emitter();
    e->playOnStart = false;
    e->maxParticles = 10;
    world.Step(1 / 60.f);
    EXPECT_EQ(e->ParticleCount(), 0);
    e->Emit(50);
    EXPECT_EQ(e->ParticleCount(), 10);
    e->Stop();
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_FALSE(e->IsAlive());
}

} // namespace

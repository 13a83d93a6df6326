// Baskets and flights on a small scene: the basket switch, a piece's arc
// into the basket being filled, and a pest's arc into its container.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "games/farm/harvest/farm_item.h"
#include "games/farm/harvest/gio.h"
#include "games/farm/harvest/harvest_stage.h"
#include "games/farm/harvest/ultils.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace {

using namespace com::wrenlet::mirel::farm;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

class BasketTest : public ::testing::Test {
protected:
    // The world is stepped by hand at sixty frames a second, so times below are frame counts: 70
    // frames are about 1.17 seconds.
    static constexpr float kFrame = 1.0f / 60.0f;
    engine::World world;
    engine::LogCapture logs;
    HarvestStage* stage = nullptr;
    // These only point at objects in the world. The list must be cleared before Baskets is called
    // again, or old and new baskets would share the indices.
    std::vector<Gio*> baskets;

    BasketTest() {
        world.CreateScene("FarmScene");
        // A fixed seed makes the random landing spots and tilts the same on every run.
        engine::Rng().Seed(3);
    }

    // Baskets with these capacities; shown ones stand active, the others
    // stay hidden (never get a first frame).
    void Baskets(const std::vector<int>& capacities, bool shown = true) {
        world.BeginConstruction();
        stage = world.CreateObject("Harvest")->AddComponent<HarvestStage>();
        for (size_t i = 0; i < capacities.size(); ++i) {
            Object* o = world.CreateObject("Basket" + std::to_string(i));
            // Baskets stand 3 apart, starting at x = -4: then -1, 2 and so on.
            o->SetPosition({-4.0f + 3 * i, -3});
            o->SetActive(shown);
            Gio* g = o->AddComponent<Gio>();
            g->maxStack = capacities[i];
            g->moveTo = o->Position();
            Object* target = world.CreateObject("Target", o);
            target->SetLocalPosition({0, 0.3f});
            g->target = target;
            baskets.push_back(g);
            stage->gios.push_back(g);
        }
        world.EndConstruction();
        // With an empty list the stage is left without a current basket, which is the case the
        // no-basket test needs.
        if (!baskets.empty()) stage->gio = baskets[0];
        Frames(1);
    }

    FarmItem* Piece(Vec2 at = {0, 0}) {
        Object* o = world.CreateObject("Piece");
        o->SetPosition(at);
        o->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Emoji("🍅");
        return o->AddComponent<FarmItem>();
    }

    // One piece, given its first frame (where it is counted).
    FarmItem* Drop() {
        FarmItem* p = Piece();
        Frames(1);
        return p;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Gives the index of the basket the stage is filling, or -1 if it is none of those in the
    // list.
    int Current() const {
        for (size_t i = 0; i < baskets.size(); ++i)
            if (stage->gio.Get() == baskets[i]) return int(i);
        return -1;
    }
};

TEST_F(BasketTest, ABasketTakesItsPlacesThenTheNextPieceMovesFillingOn) {
    for (int capacity : {1, 2, 3, 5}) {
        SCOPED_TRACE(capacity);
        baskets.clear();
        Baskets({capacity, 4});
        for (int i = 0; i < capacity; ++i) {
            Drop();
            EXPECT_EQ(Current(), 0);
            // count holds the places left, not the pieces taken: with capacity 3 it reads 2, 1, 0.
            // At 0 the basket is still not full.
            EXPECT_EQ(baskets[0]->count, capacity - 1 - i);
            EXPECT_FALSE(baskets[0]->IsFull());
            EXPECT_TRUE(engine::Tween::IsTweening(&baskets[0]->GetObject())); // the bounce
        }
        // Only the piece beyond the capacity makes IsFull true. With capacity 3 that is the
        // fourth, and the next basket keeps its 4 places because this piece isn't counted there.
        Drop(); // lands in the full basket too, and switches
        EXPECT_TRUE(baskets[0]->IsFull());
        EXPECT_EQ(Current(), 1);
        EXPECT_EQ(baskets[1]->count, 4);
        world.Destroy(&stage->GetObject());
        Frames(1);
    }
}

TEST_F(BasketTest, AfterTheLastBasketTheLastKeepsTakingProduce) {
    Baskets({1, 1});
    // With one place each, the first piece takes the place and the second overflows, which moves
    // filling to the last basket.
    for (int i = 0; i < 2; ++i) Drop();
    EXPECT_EQ(Current(), 1);
    for (int i = 0; i < 5; ++i) Drop();
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(baskets[1]->IsFull());
}

TEST_F(BasketTest, BasketsThatNeverHadAFrameStillCountTheirPlaces) {
    Baskets({2, 3}, false);
    // Two pieces take the places and the third switches baskets. The fourth then lowers the second
    // count from 3 to 2, so the count can't depend on a basket's first frame.
    for (int i = 0; i < 3; ++i) Drop();
    EXPECT_EQ(Current(), 1);
    Drop();
    EXPECT_EQ(baskets[1]->count, 2);
    EXPECT_FALSE(baskets[1]->IsFull());
}

TEST_F(BasketTest, APieceIsCountedAtOnceAndLandsInTheBasket) {
    Baskets({4});
    const Vec3 target = baskets[0]->GetTarget()->Position();
    FarmItem* piece = Piece({3, 1});
    engine::Handle<Object> p(&piece->GetObject());
    Frames(1);
    EXPECT_EQ(baskets[0]->count, 3); // before it has moved
    float highest = -100;
    // 70 frames are enough for the whole flight, so the position read afterwards is the landing
    // place.
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        highest = std::max(highest, p->Position().y);
    }
    EXPECT_GT(highest, target.y + 1.5f); // over the top, not straight in
    const Vec3 end = p->Position();
    EXPECT_NEAR(end.x, target.x, 0.15f + 1e-4f);
    // A piece lands around a point 0.5 above the target, up to 0.15 off sideways and 0.1 in
    // height. With the target at (-4, -2.7) that gives y from -2.3 to -2.1.
    EXPECT_NEAR(end.y, target.y + 0.5f, 0.1f + 1e-4f);
    const float tilt = p->Rotation();
    // The tilt is a whole number of degrees from -10 to 9, as from an integer range that leaves
    // out its upper end.
    EXPECT_EQ(tilt, std::round(tilt));
    EXPECT_GE(tilt, -10);
    EXPECT_LE(tilt, 9);
}

TEST_F(BasketTest, WithNoBasketAPieceStaysAndNothingIsCounted) {
    Baskets({});
    FarmItem* piece = Piece({2, 2});
    // Longer than a flight lasts, so a piece that was going to move would have done so.
    Frames(70);
    EXPECT_EQ(piece->GetObject().Position(), Vec3(2, 2, 0));
    EXPECT_TRUE(logs.Contains("no basket"));
}

TEST_F(BasketTest, APestFliesInSpunAndPerhapsUpsideDown) {
    Object* jar = world.CreateObject("Jar");
    jar->SetPosition({1, -2});
    bool sawFlipped = false, sawUpright = false, sawLeft = false, sawRight = false;
    // Flip and turning direction are random, so many seeds are tried and all four outcomes must
    // turn up among them. Fixed seeds keep the result repeatable.
    for (int seed = 1; seed <= 24; ++seed) {
        engine::Rng().Seed(seed);
        Object* pest = world.CreateObject("Pest");
        pest->SetPosition({-3, 1});
        int landed = 0;
        Ultils::PutInAnimation(pest, jar, [&] { ++landed; });
        // Read before any frame has run: the mirroring is applied when the flight starts, not on
        // landing.
        const float flip = pest->LocalScale().y;
        EXPECT_TRUE(flip == 1 || flip == -1);
        (flip < 0 ? sawFlipped : sawUpright) = true;
        Frames(70);
        EXPECT_EQ(landed, 1);
        EXPECT_NEAR(pest->Position().x, 1, 0.05f + 1e-4f);
        // The pest comes down about 0.5 above the jar's position: -2 + 0.5 = -1.5.
        EXPECT_NEAR(pest->Position().y, -1.5f, 0.05f + 1e-4f);
        const float angle = pest->Rotation();
        // The final turn is between 60 and 120 degrees either way; the small margin allows for
        // float rounding.
        EXPECT_GE(std::abs(angle), 60 - 1e-3f);
        EXPECT_LE(std::abs(angle), 120 + 1e-3f);
        (angle < 0 ? sawRight : sawLeft) = true;
        world.Destroy(pest);
    }
    EXPECT_TRUE(sawFlipped && sawUpright && sawLeft && sawRight);
}

} // namespace

// Dance mode: a bubble a second near the edges, each rising, wobbling and
// gone; a tap pops it and starts its dance unless one plays already.
#include "games/character/dance_chapter_controller.h"
#include "games/character/dance_item.h"
#include "games/character/dance_mode_manager.h"
#include "platform/anim/skeleton.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "tests/games/character/character_fixture.h"

namespace charactertest {
namespace {

// The mode built here has three dances, and the bubbles choose among them at random from a fixed
// seed.
class Dance : public CharacterTest {
protected:
    DanceModeManager* stage = nullptr;
    DanceChapterController* dancer = nullptr;
    Object* bubbles = nullptr;

    Dance() {
        // The manager is a singleton that would outlive a test, so it is reset before each one;
        // the seed then makes the random places and pictures repeat from run to run.
        MonoSingleton<DanceModeManager>::ResetForRun();
        engine::Rng().Seed(7);
    }

    engine::TemplateRef BubbleTemplate() {
        auto root = std::make_unique<Object>("Bubble");
        auto sprite = std::make_unique<engine::SpriteRenderer>();
        // The raw pointers are taken before ownership moves to the root, because the DanceItem
        // still has to be wired to its sprite and area afterwards.
        engine::SpriteRenderer* s = sprite.get();
        root->AddComponent(std::move(sprite));
        auto area = std::make_unique<engine::CircleArea>();
        area->radius = 0.6f;
        engine::CircleArea* a = area.get();
        root->AddComponent(std::move(area));
        auto item = std::make_unique<DanceItem>();
        item->spriteRenderer = s;
        item->collider2d = a;
        root->AddComponent(std::move(item));
        return std::make_shared<engine::Template>("Bubble", std::move(root));
    }

    void Build(int pictures = 3) {
        Object* mode = Make("Dance");
        Object* girl = Make("Girl", {0, -2}, mode);
        dancer = girl->AddComponent<DanceChapterController>();
        dancer->skeleton = SkeletonOn(girl, {{"idle", 2}, {"spin", 1}, {"jump", 1}, {"clap", 0.8f}});
        // danceAnimation and danceTime are matched by index. The times differ from the clip
        // lengths on purpose of the checks: spin is a 1 s clip but a 3 s dance, so a test can see
        // which of the two ends it.
        dancer->danceAnimation = {"spin", "jump", "clap"};
        dancer->danceTime = {3, 2, 2.5f};
        bubbles = Make("Bubbles", {}, mode);
        stage = mode->AddComponent<DanceModeManager>();
        stage->chapterController = dancer;
        stage->danceItemPB = BubbleTemplate();
        stage->parentDanceItem = bubbles;
        for (int i = 0; i < pictures; ++i) stage->sprites.push_back(engine::Sprite::Emoji(i % 2 ? "🙌" : "💃"));
        stage->minX = -7, stage->maxX = 7, stage->minY = -6, stage->maxY = 4;
    }
    // Skips bubbles already queued for removal and items that belong to no scene, so that only
    // bubbles really in play are counted.
    std::vector<DanceItem*> Live() {
        std::vector<DanceItem*> out;
        for (auto* b : world.FindObjectsOfType<DanceItem>(true))
            if (!b->GetObject().DestroyQueued() && b->GetObject().GetScene()) out.push_back(b);
        return out;
    }
};

TEST_F(Dance, ABubbleComesEverySecondNearAnEdgeNeverInTheMiddle) {
    Build();
    std::vector<double> spawned;
    std::vector<DanceItem*> seen;
    // 601 frames are ten seconds and one frame, enough for at least ten bubbles at one a second.
    for (int frame = 0; frame < 60 * 10 + 1; ++frame) {
        for (DanceItem* b : Live())
            if (std::find(seen.begin(), seen.end(), b) == seen.end()) {
                seen.push_back(b);
                spawned.push_back(Now());
                const float x = b->GetObject().Position().x;
                // With edges at -7 and 7, a bubble may start at most 1.5 from either side, which
                // leaves everything between -5.5 and 5.5 empty.
                EXPECT_TRUE((x >= -7 && x <= -5.5f) || (x >= 5.5f && x <= 7)) << x;
                EXPECT_NEAR(b->GetObject().Position().y, -6, 0.3f) << "starts low";
            }
        Frames(1);
    }
    ASSERT_GE(spawned.size(), 10u);
    EXPECT_LE(spawned[0], kFrame + 1e-3) << "the first on the first frame";
    // A bubble can appear only on a frame, so each gap may be off by one frame.
    for (size_t i = 1; i < spawned.size(); ++i) EXPECT_NEAR(spawned[i] - spawned[i - 1], 1, kFrame + 1e-3);
}

TEST_F(Dance, ABubbleNobodyTapsRisesWobblesThreeOrFourTimesAndIsGone) {
    Build();
    Frames(1);
    ASSERT_EQ(Live().size(), 1u);
    // The handle turns false once the bubble is destroyed, which ends the loop below without
    // touching a dead object.
    engine::Handle<DanceItem> first(Live().front());
    double topAt = -1;
    float lastY = -100;
    while (first && Now() < 10) {
        const float y = first->GetObject().Position().y;
        // The top is the first frame on which the height did not change. The test against -6 keeps
        // a bubble still resting at its start from counting.
        if (topAt < 0 && y == lastY && y > -6) topAt = Now();
        lastY = y;
        Frames(1);
    }
    ASSERT_FALSE(first) << "it does not stay hidden forever";
    EXPECT_GE(lastY, 2.5f);
    EXPECT_LE(lastY, 4.0f);
    EXPECT_GE(topAt, 1.5);
    // Standing still shows only on the frame after the rise ends, hence the two frames of slack.
    EXPECT_LE(topAt, 2.5 + 2 * kFrame);
    const double gone = Now();
    EXPECT_TRUE(gone - topAt > 2.9 && gone - topAt < 4.2) << gone - topAt;
    Run(60);
    // A bubble lives at most about 2.5 s of rising and 4.2 s after it, under 7 s in all, so at one
    // a second no more than about seven are alive together.
    EXPECT_LE(Live().size(), 8u) << "bubbles do not pile up";
}

TEST_F(Dance, ATapPopsTheBubbleAndStartsItsDanceButNotWhileOneIsPlaying) {
    Build();
    Frames(1);
    // The first bubble comes at once and the second a second later, so after 1.5 s there are two
    // to tap.
    Run(1.5f);
    auto live = Live();
    ASSERT_GE(live.size(), 2u);
    engine::Handle<DanceItem> first(live[0]), second(live[1]);
    // The id is kept now because the bubble is gone by the time the length of its dance is
    // checked.
    const int firstDance = first->ItemId();
    Tap(*first);
    EXPECT_FALSE(first->collider2d->Enabled());
    EXPECT_TRUE(dancer->check);
    EXPECT_EQ(dancer->skeleton->CurrentAnimation(), dancer->danceAnimation[size_t(firstDance)]);
    const double started = Now();
    Tap(*second);
    EXPECT_FALSE(second->collider2d->Enabled()) << "the second tap only pops its bubble";
    EXPECT_EQ(dancer->Dances(), 1);
    Run(0.6f);
    EXPECT_FALSE(first) << "popped bubbles go";
    ASSERT_TRUE(RunUntil([&] { return !dancer->check; }, 4));
    EXPECT_NEAR(Now() - started, dancer->danceTime[size_t(firstDance)], 0.05);
    EXPECT_EQ(dancer->skeleton->CurrentAnimation(), "idle");
}

TEST_F(Dance, PicturesWithoutADanceAndDancesWithoutATimeAreHandled) {
    Build(5); // five pictures, three dances
    // Takes away the time of the last dance, index 2, whose clip "clap" lasts 0.8 s.
    dancer->danceTime.pop_back();
    Frames(1);
    EXPECT_TRUE(logs.Contains("5 pictures but 3 dances"));
    // Twenty seconds of random picks give the two extra pictures many chances to turn up with an
    // id of 3 or 4.
    Run(20);
    for (DanceItem* b : Live()) EXPECT_LT(b->ItemId(), 3);
    EXPECT_FALSE(dancer->PlayDance(7));
    EXPECT_TRUE(logs.Contains("no dance 7"));
    ASSERT_TRUE(dancer->PlayDance(2));
    EXPECT_TRUE(logs.Contains("dance 2 has no time"));
    // 0.85 s is just past the 0.8 s clip that stands in for the missing time.
    Run(0.85f);
    EXPECT_FALSE(dancer->check) << "it lasts one play of its animation";
}

} // namespace
} // namespace charactertest

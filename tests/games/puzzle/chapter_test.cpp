// The character: each reaction's animation and sounds, the way back to
// idle (decided by the newest reaction), names it does not have, and the
// spell that calls the pieces.
#include <functional>

#include "platform/anim/skeleton.h"
#include "tests/games/puzzle/puzzle_fixture.h"

namespace puzzletest {
namespace {

// Drives the puzzle character through its reaction calls and checks what it plays by name, by
// sound and by time. SetUp builds the scene, shows the board screen, lets one frame pass and
// clears the sound log, so a test sees only the sounds it causes itself. The tests then start a
// reaction, advance the clock with Run to just before and just after an expected moment, and read
// CurrentAnimation or the scene's root objects.
class ChapterTest : public PuzzleTest {
protected:
    PuzzleChapter* chapter = nullptr;
    void SetUp() override {
        chapter = Build().chapter;
        PuzzleManager::Instance()->root->SetActive(true); // the character is on the board screen
        Frames(1);
        soundLog.Clear();
    }
};

TEST_F(ChapterTest, EachReactionPlaysOnceWithItsSoundsAndRestsAgain) {
    struct Case {
        const char* what;
        std::function<void(PuzzleChapter&)> play;
        std::vector<std::string> animations;
        float seconds;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"a piece placed", [](PuzzleChapter& c) { c.PlayDung(); }, {"xepdung1", "xepdung2", "xepdung3"}, 1, {"talk@Loa2"}},
        {"a wrong move", [](PuzzleChapter& c) { c.PlaySai(); }, {"xepsai1", "xepsai2"}, 1, {"game7@Loa1", "laugh@Loa3"}},
        {"the picture solved", [](PuzzleChapter& c) { c.PlayFinish(); }, {"finish"}, 2.4f, {"laugh@Loa3"}},
        // the calling voice is voice 0, which the sound controller keeps silent
        {"the pieces called", [](PuzzleChapter& c) { c.PlayThaManhGhep(); }, {"goimanhghep"}, 1.6f, {}},
    };
    // One character goes through the whole table, so each round starts from idle with an empty
    // sound log; otherwise the previous round's sounds would fail the exact comparison below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chapter->BackToIdle();
        soundLog.Clear();
        c.play(*chapter);
        const std::string playing = chapter->CurrentAnimation();
        // A reaction may have several animations and any of them is right; the one found is kept
        // so that the later check can tell it has not changed.
        EXPECT_NE(std::find(c.animations.begin(), c.animations.end(), playing), c.animations.end()) << playing;
        EXPECT_EQ(soundLog.sounds, c.sounds);
        // Stops 0.05 s short of the end, and the next Run goes 0.05 s past it: for the 2.4 s
        // celebration the checks fall at 2.35 s and 2.45 s.
        Run(c.seconds - 0.05f);
        EXPECT_EQ(chapter->CurrentAnimation(), playing);
        Run(0.1f);
        EXPECT_EQ(chapter->CurrentAnimation(), "idle");
        Run(2.5f); // what the spell leaves behind goes away
    }
}

TEST_F(ChapterTest, TheNewestReactionDecidesWhenTheCharacterRests) {
    // Placing the last piece cheers and then celebrates: the cheer's way back
    // to idle once cut the celebration short.
    chapter->PlayDung();
    Run(0.2f);
    chapter->PlayFinish();
    // The cheer lasts 1 s and began 0.2 s before the celebration, so its end passes here, 1.2 s
    // after it started and 1 s into the celebration.
    Run(1.0f);
    EXPECT_EQ(chapter->CurrentAnimation(), "finish") << "past the end of the cheer";
    Run(1.3f);
    EXPECT_EQ(chapter->CurrentAnimation(), "finish");
    // Brings the celebration to 2.45 s, just over its 2.4 s length.
    Run(0.15f);
    EXPECT_EQ(chapter->CurrentAnimation(), "idle");
}

TEST_F(ChapterTest, ANameTheCharacterDoesNotHavePlaysNothing) {
    chapter->PlaySai();
    const std::string playing = chapter->CurrentAnimation();
    // An unknown name must neither replace the running animation nor cancel its timed return to
    // idle, which the 1.05 s wait below relies on.
    chapter->PlayAnimationRandom({"dance"});
    EXPECT_EQ(chapter->CurrentAnimation(), playing);
    EXPECT_TRUE(logs.Contains("no animation \"dance\""));
    Run(1.05f);
    EXPECT_EQ(chapter->CurrentAnimation(), "idle") << "the reaction before keeps its own way back";
    chapter->PlayAnimationRandom({});
    EXPECT_EQ(chapter->CurrentAnimation(), "idle");
}

TEST_F(ChapterTest, TheSpellSendsThreeSparksFromTheHandToTheSlots) {
    // Searches the scene anew on every call, because sparks appear and go while the test runs; one
    // already queued for destruction counts as gone.
    auto sparks = [&] {
        std::vector<Object*> out;
        for (auto& root : world.ActiveScene()->Roots())
            if (root->Name() == "Sparkle" && !root->DestroyQueued()) out.push_back(root.get());
        return out;
    };
    chapter->PlayThaManhGhep();
    Run(1.15f);
    EXPECT_TRUE(sparks().empty()) << "1.2 s after the call";
    Run(0.1f);
    ASSERT_EQ(sparks().size(), 3u);
    int shown = 0;
    for (Object* s : sparks()) shown += s->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "the first flies at once, the others after 0.2 to 0.4 s each";
    const Vec2 from = chapter->spellExport->Position().XY();
    for (Object* s : sparks())
        if (!s->ActiveSelf()) EXPECT_EQ(s->Position().XY(), from) << "waiting at the hand";
    // each lands near the target, within 1.5 to 2 s of its start, and goes
    const Vec2 aim = chapter->spellTaget->Position().XY();
    // Handles are kept because the sparks are destroyed during the wait, and the loop below tests
    // each for null before using it.
    std::vector<engine::Handle<Object>> flying;
    for (Object* s : sparks()) flying.emplace_back(s);
    // Holds the position seen on the last frame before each spark went, which stands for its
    // landing point.
    std::vector<Vec2> last(flying.size());
    const double start = Now();
    ASSERT_TRUE(RunUntil([&] {
        bool any = false;
        for (size_t i = 0; i < flying.size(); ++i)
            if (Object* o = flying[i].Get(); o && !o->DestroyQueued()) {
                last[i] = o->Position().XY();
                any = true;
            }
        return !any;
    }, 3));
    EXPECT_GE(Now() - start, 1.5);
    // The longest case is two waits of 0.4 s and a flight of 2 s, 2.85 s with the slack, which
    // still fits the 3 s limit of the wait above.
    EXPECT_LE(Now() - start, 2 + 2 * 0.4 + 0.05);
    for (const Vec2& p : last) {
        EXPECT_NEAR(p.x, aim.x, 0.1f + 1e-3f);
        EXPECT_NEAR(p.y, aim.y, 1.0f + 1e-3f);
    }
}

TEST_F(ChapterTest, ACharacterWithoutItsSkeletonStaysQuietAndCalm) {
    chapter->spine = nullptr;
    chapter->PlayDung();
    chapter->PlayFinish();
    chapter->BackToIdle();
    EXPECT_EQ(chapter->CurrentAnimation(), "");
    EXPECT_EQ(soundLog.sounds, (std::vector<std::string>{"talk@Loa2", "laugh@Loa3"})) << "the voice still plays";
}

} // namespace
} // namespace puzzletest

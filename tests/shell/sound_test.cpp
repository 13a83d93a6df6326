// The scene's sound controller and the merge scene's AudioManager, heard
// through the recording backend.
#include <gtest/gtest.h>

#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "shell/audio_manager.h"
#include "shell/con_troller_sound.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;

namespace {

// Builds one sound controller whose three players hang under "Sound", so a start is found by its
// path, such as "Sound/Loa1". The clip lists are short and known, which lets a test name the clip
// an index must give: game[1] is "chime".
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.world.CreateScene("scene");
        // Every clip named in these tests exists and lasts 0.1 s.
        auto& clips = w.world.GetSystem<engine::AudioSystem>()->Clips();
        // 4410 samples at 44100 per second give the 0.1 s. That is longer than the 1/60 s frame,
        // so a clip started in a frame is still sounding when a test looks right after it.
        for (std::string name : {"pop", "chime", "boing", "talk1", "talk2", "laugh1", "laugh2", "hello", "bye",
                                 "music", "click", "splash", "engine"})
            clips.Add(engine::MakePcmClip(name, 44100, std::vector<float>(4410, 0.1f)));
        engine::Object* root = w.world.CreateObject("Sound");
        sound = root->AddComponent<ConTrollerSound>();
        sound->loa1 = w.world.CreateObject("Loa1", root)->AddComponent<engine::AudioPlayer>();
        sound->loa2 = w.world.CreateObject("Loa2", root)->AddComponent<engine::AudioPlayer>();
        sound->loa3 = w.world.CreateObject("Loa3", root)->AddComponent<engine::AudioPlayer>();
        sound->game = {"pop", "chime", "boing"};
        // Talk and laugh have two entries each; the tests count starts on the player instead of
        // naming the clip, so either entry passes.
        sound->noi = {"talk1", "talk2"};
        sound->cuoi = {"laugh1", "laugh2"};
        sound->beradau = {"hello"};
        sound->berasau = "bye";
        w.Frames(1);
    }
    std::vector<std::string> On(const char* player) { return w.Started(std::string("Sound/") + player); }

    ShellWorld w;
    ConTrollerSound* sound = nullptr;
};

// The second controller takes over as soon as it is added, with no frame in between. Once it is
// destroyed the answer is null: the first controller still exists but does not come back into use.
TEST_F(SoundTest, TheControllerOfTheSceneOpenedLastIsTheOneInUse) {
    EXPECT_EQ(ConTrollerSound::Sound(), sound);
    auto* second = w.world.CreateObject("Other")->AddComponent<ConTrollerSound>();
    EXPECT_EQ(ConTrollerSound::Sound(), second);
    w.world.Destroy(&second->GetObject());
    w.Frames(1);
    EXPECT_EQ(ConTrollerSound::Sound(), nullptr);
}

// Sound effects and UI sounds share the list `game` but not the player: index 1 gives "chime" on
// Loa1, index 2 gives "boing" on Loa2. For entrances, 1 plays from `beradau` and 2 plays
// `berasau`, both on Loa2. The record keeps every start in call order, even when a later call in
// the same frame takes the player over.
TEST_F(SoundTest, EachOperationPlaysItsListOnItsPlayer) {
    sound->callSoundGame(1);
    sound->PlaySoundUI(2);
    sound->callSoundNhanVatRa(1);
    sound->callSoundNhanVatRa(2);
    w.Frames(1);
    EXPECT_EQ(On("Loa1"), std::vector<std::string>{"chime"});
    EXPECT_EQ(On("Loa2"), (std::vector<std::string>{"boing", "hello", "bye"}));
    EXPECT_TRUE(On("Loa3").empty());
}

// Index 0 starts "pop" and index 2 then puts "boing" on the same player. Clips last several
// frames, so a count of 1 means the first was cut off and did not merely run out.
TEST_F(SoundTest, TwoCallsOnOnePlayerInOneFrameLeaveOnlyTheSecondSounding) {
    sound->callSoundGame(0);
    sound->callSoundGame(2);
    w.Frames(1);
    EXPECT_EQ(sound->loa1->clip, "boing");
    EXPECT_EQ(w.sound->SoundingCount(), 1u);
}

// The talks fall at about 0 s and 0.5 s, so their laughs are due at about 1 s and 1.5 s. The
// checks stand at 0.95 s (none), 1.05 s (one) and 1.55 s (two). A second talk that cancelled or
// restarted the first wait would fail the check at 1.05 s.
TEST_F(SoundTest, TalkIsFollowedByALaughOneSecondLaterEachTime) {
    sound->callSoundNhanVat();
    w.RunFor(0.5f);
    sound->callSoundNhanVat();
    w.RunFor(0.45f);
    EXPECT_EQ(On("Loa2").size(), 2u);
    EXPECT_TRUE(On("Loa3").empty());
    w.RunFor(0.1f);
    EXPECT_EQ(On("Loa3").size(), 1u);
    w.RunFor(0.5f);
    EXPECT_EQ(On("Loa3").size(), 2u);
}

// `game` has three entries, so 0 to 2 are valid and 3, -1 and 7 are not. Entrances know only 1 and
// 2. With just the lists that SetUp fills, index 0 of soundDog and soundDogCare has nothing to
// play either.
TEST_F(SoundTest, OutOfRangeIndexesAndEmptyListsAreSilent) {
    sound->beradau.clear();
    sound->cuoi.clear();
    sound->callSoundGame(3);
    sound->callSoundGame(-1);
    sound->PlaySoundUI(7);
    sound->callSoundNhanVatRa(0);
    sound->callSoundNhanVatRa(3);
    sound->callSoundNhanVatRa(1); // empty entrance list
    sound->HuManCuoiRand();       // empty laugh list
    sound->soundDog(0);
    sound->soundDogCare(0);
    // Longer than the one second a laugh waits after a talk, so a late start would be caught too.
    w.RunFor(1.2f);
    EXPECT_TRUE(w.Started().empty());
}

// 1.1 s leaves room for the laugh that comes a second after the talk. Index 0 of `game` is "pop",
// and each of the three players must have started exactly one clip.
TEST_F(SoundTest, ALongTimeSoundTalksThenPlaysTheEffect) {
    sound->PlaySoundLongTime(0);
    w.RunFor(1.1f);
    EXPECT_EQ(On("Loa1"), std::vector<std::string>{"pop"});
    EXPECT_EQ(On("Loa2").size(), 1u);
    EXPECT_EQ(On("Loa3").size(), 1u);
}

// Adds a manager with four players under "Audio" to the world of SoundTest. The sound controller
// is still there, so a check on Started() without a path covers both.
class AudioManagerTest : public SoundTest {
protected:
    void SetUp() override {
        // Must come first: it opens the scene and adds the clips that the manager's lists name
        // below.
        SoundTest::SetUp();
        engine::Object* root = w.world.CreateObject("Audio");
        manager = root->AddComponent<AudioManager>();
        manager->audioSourceMusic = w.world.CreateObject("Music", root)->AddComponent<engine::AudioPlayer>();
        manager->audioSourceUI = w.world.CreateObject("UI", root)->AddComponent<engine::AudioPlayer>();
        manager->audioSourceSound = w.world.CreateObject("Fx", root)->AddComponent<engine::AudioPlayer>();
        auto* sub = w.world.CreateObject("FxSub", root)->AddComponent<engine::AudioPlayer>();
        // The looping is set on the player itself, and the first test below relies on it to keep
        // "engine" going.
        sub->loop = true;
        manager->audioSourceSoundSub = sub;
        manager->musicClips = {"music"};
        manager->uiClips = {"click"};
        manager->soundClips = {"splash", "engine"};
        w.Frames(1);
    }
    AudioManager* manager = nullptr;
};

// While music plays, PlaySound(0) goes to the sub player, not to Fx. "splash" is recorded there as
// a second start, yet the player's clip stays "engine": the effect sounds over the loop and does
// not replace it.
TEST_F(AudioManagerTest, AnEffectDuringMusicKeepsTheLoopOnTheSubPlayer) {
    manager->PlayMusic(0);
    manager->PlaySoundLoop(1);
    w.Frames(1);
    manager->PlaySound(0);
    w.Frames(1);
    EXPECT_TRUE(manager->audioSourceSoundSub->IsPlaying());
    EXPECT_EQ(manager->audioSourceSoundSub->clip, "engine");
    EXPECT_EQ(w.Started("Audio/FxSub"), (std::vector<std::string>{"engine", "splash"}));
    EXPECT_TRUE(w.Started("Audio/Fx").empty());
    // Five times the length of the 0.1 s clip, so only a looping player can still be playing.
    w.RunFor(0.5f);
    EXPECT_TRUE(manager->audioSourceSoundSub->IsPlaying()); // the loop goes on
}

// The same PlaySound call as in the test above, but with no music started it uses Fx. Index 1 of
// `soundClips` is "engine", here played as a plain effect.
TEST_F(AudioManagerTest, WithoutMusicEffectsGoToTheEffectPlayer) {
    manager->PlaySound(1);
    manager->PlayUi(0);
    w.Frames(1);
    EXPECT_EQ(w.Started("Audio/Fx"), std::vector<std::string>{"engine"});
    EXPECT_EQ(w.Started("Audio/UI"), std::vector<std::string>{"click"});
}

// The longest list has two entries, so -1 and 5 lie outside all of them, one below and one above.
TEST_F(AudioManagerTest, IndexesOutsideTheListsAreIgnored) {
    for (int id : {-1, 5}) {
        manager->PlayMusic(id);
        manager->PlayUi(id);
        manager->PlaySound(id);
        manager->PlaySoundLoop(id);
    }
    w.Frames(1);
    EXPECT_TRUE(w.Started().empty());
}

TEST_F(AudioManagerTest, ASecondManagerLogsAndRemovesItself) {
    engine::LogCapture log;
    engine::Object* copy = w.world.CreateObject("Audio copy");
    copy->AddComponent<AudioManager>();
    // The removal is checked after a frame has passed, when Find no longer returns the copy. The
    // manager from SetUp must remain the instance.
    w.Frames(1);
    EXPECT_TRUE(log.Contains("Another instance of AudioManager is already exist! Destroying self..."));
    EXPECT_EQ(w.world.Find("Audio copy"), nullptr);
    EXPECT_EQ(AudioManager::Instance(), manager);
}

// Stands outside the fixture because SetUp would already have made a manager. The second read must
// return the object the first one made; the count includes inactive objects, so a hidden extra
// instance would show as 2.
TEST(AudioManagerInstance, ReadingWithNoneMakesOneTemporaryInstance) {
    ShellWorld w;
    w.world.CreateScene("merge");
    engine::LogCapture log;
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObject().Name(), "Temp Instance of AudioManager");
    EXPECT_TRUE(log.Contains("No instance of AudioManager, a temporary one is created."));
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(w.world.FindObjectsOfType<AudioManager>(true).size(), 1u);
}

// The manager sits on an inactive object, so its creation has not run when Instance() is first
// read; the search has to look at inactive objects as well. Activating it later must not make it
// take itself for a second manager and destroy itself.
TEST(AudioManagerInstance, AHiddenManagerIsFoundRatherThanReplaced) {
    ShellWorld w;
    w.world.CreateScene("merge");
    engine::Object* hidden = w.world.CreateObject("Audio");
    hidden->SetActive(false);
    auto* real = hidden->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(), real);
    hidden->SetActive(true); // its creation now finds itself stored
    // Gives a wrongly requested removal the time to happen before the object is looked up.
    w.Frames(1);
    EXPECT_EQ(AudioManager::Instance(), real);
    EXPECT_NE(w.world.Find("Audio"), nullptr);
}

} // namespace

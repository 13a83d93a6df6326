// What a player sounds, for how long, and when it falls silent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "tests/platform/audio/audio_test_support.h"

namespace engine {
namespace {

using testing::AudioWorld;

constexpr float kFrame = 1.0f / 60;

// Both starts stay in the record, so Started holds two entries although one voice is left. The cut
// is logged against the clip that was sounding, music, not the one that replaced it.
TEST(AudioPlayer, PlayCutsOffWhatThePlayerWasPlaying) {
    AudioWorld w;
    AudioPlayer* speaker = w.AddPlayer("Speaker", "music");
    speaker->Play();
    speaker->clip = "chime";
    speaker->Play(); // same frame: the second clip wins

    ASSERT_EQ(w.Started().size(), 2u);
    EXPECT_EQ(w.Started()[1].clip, "chime");
    ASSERT_EQ(w.Stops().size(), 1u);
    EXPECT_EQ(w.Stops()[0].clip, "music");
    EXPECT_EQ(w.Stops()[0].reason, "cut");
    EXPECT_EQ(w.recorder->SoundingCount(), 1u);

    // The two runs straddle chime's end: 0.95 s is short of 1 s, and 1.05 s is past it but well
    // short of 2 s. A player that kept the first clip's length would still read as playing at the
    // last check.
    w.Run(0.95);
    EXPECT_TRUE(speaker->IsPlaying());
    w.Run(0.1);
    EXPECT_FALSE(speaker->IsPlaying()); // chime is 1 s long, not music's 2 s
    EXPECT_EQ(w.recorder->SoundingCount(), 0u);
}

TEST(AudioPlayer, OneShotsOverlapAndOnlyStopEndsThem) {
    AudioWorld w;
    AudioPlayer* speaker = w.AddPlayer("Speaker", "music");
    speaker->Play();
    speaker->PlayOneShot("pop");
    speaker->PlayOneShot("pop");
    speaker->PlayOneShot("chime", 0.5f);
    // Four voices: the player's own music, two pops and the chime. Two one-shots of the same clip
    // count separately.
    EXPECT_EQ(w.recorder->SoundingCount(), 4u);
    EXPECT_TRUE(w.Stops().empty());
    EXPECT_TRUE(w.Started()[1].oneShot);
    EXPECT_FALSE(w.Started()[0].oneShot);

    // Play again cuts the player's clip, not the one-shots over it.
    speaker->Play();
    // The single stop is the first music voice. The count stays at 4 because the new music voice
    // takes its place while the three one-shots sound on.
    ASSERT_EQ(w.Stops().size(), 1u);
    EXPECT_EQ(w.Stops()[0].clip, "music");
    EXPECT_EQ(w.recorder->SoundingCount(), 4u);

    speaker->Stop();
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_EQ(w.recorder->SoundingCount(), 0u);
    // Entry 0 is the cut checked above, so the loop starts at 1 and covers what Stop ended. Stops
    // returns a fresh copy on each call, so the list must be read after Stop, not held from
    // before.
    for (size_t i = 1; i < w.Stops().size(); ++i) EXPECT_EQ(w.Stops()[i].reason, "stopped");
}

TEST(AudioPlayer, AOneShotAloneCountsAsPlayingUntilItEnds) {
    AudioWorld w;
    AudioPlayer* speaker = w.AddPlayer("Speaker");
    speaker->PlayOneShot("pop");
    EXPECT_TRUE(speaker->IsPlaying());
    // At 60 fps this is 31 frames, about 0.517 s, the first frame past pop's 0.5 s.
    w.Run(0.51);
    EXPECT_FALSE(speaker->IsPlaying());
}

// The first frame on which IsPlaying reads false comes duration / pitch
// after the start on the unscaled virtual clock, whatever the frame rate and
// the game-time scale.
TEST(AudioPlayer, IsPlayingEndsAfterTheClipOnTheVirtualClock) {
    struct Case {
        const char* what;
        const char* clip;
        float pitch;
        float dt;
        float timeScale;
        double expectedEnd;
    };
    // expectedEnd is the clip's length divided by the pitch that takes effect, which stays within
    // 0.1 to 8. Chime at pitch 2 gives 1 / 2 = 0.5 s, music at 100 gives 2 / 8 = 0.25 s, and pop
    // at 0.001 gives 0.5 / 0.1 = 5 s. The two game-time rows expect the same 0.5 s as normal
    // speed.
    const Case cases[] = {
        {"half a second at 60 fps", "pop", 1, 1.0f / 60, 1, 0.5},
        {"at 30 fps", "pop", 1, 1.0f / 30, 1, 0.5},
        {"double pitch halves it", "chime", 2, 1.0f / 60, 1, 0.5},
        {"half pitch doubles it", "chime", 0.5f, 1.0f / 60, 1, 2.0},
        {"pitch above 8 plays at 8", "music", 100, 1.0f / 60, 1, 0.25},
        {"a tiny pitch plays at 0.1", "pop", 0.001f, 0.1f, 1, 5.0},
        {"game time frozen", "pop", 1, 1.0f / 60, 0, 0.5},
        {"game time doubled", "pop", 1, 1.0f / 60, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioWorld w;
        w.world.SetTimeScale(c.timeScale);
        // One frame runs before the player exists, so the clock is no longer at zero when Play is
        // called. An end time counted from zero instead of from the start would show up here.
        w.world.Step(c.dt);
        AudioPlayer* speaker = w.AddPlayer("Speaker", c.clip);
        speaker->pitch = c.pitch;
        const double start = w.world.Time().unscaledTime;
        speaker->Play();
        ASSERT_TRUE(speaker->IsPlaying());
        // The cap makes a player that never ends fail the checks below instead of hanging the run.
        // The longest case needs about 120 frames, far below 10000.
        int frames = 0;
        while (speaker->IsPlaying() && frames++ < 10000) w.world.Step(c.dt);
        const double ended = w.world.Time().unscaledTime - start;
        // The small slack below absorbs rounding in the summed float steps. The end can only be
        // seen at a frame boundary, so it may come up to one dt late but no more: at 30 fps,
        // between 0.5 and about 0.533 s.
        EXPECT_GE(ended, c.expectedEnd - 1e-4);
        EXPECT_LT(ended, c.expectedEnd + c.dt);
        ASSERT_EQ(w.Stops().size(), 1u);
        // The reason separates a clip that ran out by itself from one that was cut or stopped.
        EXPECT_EQ(w.Stops()[0].reason, "ended");
    }
}

TEST(AudioPlayer, ALoopPlaysUntilStopped) {
    AudioWorld w;
    AudioPlayer* speaker = w.AddPlayer("Speaker", "pop");
    speaker->loop = true;
    speaker->Play();
    EXPECT_TRUE(w.Started()[0].loop);
    // Ten seconds is twenty times pop's length, so only looping can keep the player sounding.
    w.Run(10);
    EXPECT_TRUE(speaker->IsPlaying());
    speaker->Stop();
    EXPECT_FALSE(speaker->IsPlaying());

    // A one-shot on a looping player does not loop.
    speaker->PlayOneShot("pop");
    // The player's loop field is still true here, so the one-shot must ignore it. The 0.6 s run
    // then outlasts pop's 0.5 s.
    EXPECT_FALSE(w.Started().back().loop);
    w.Run(0.6);
    EXPECT_FALSE(speaker->IsPlaying());
}

TEST(AudioPlayer, APitchThatIsNotAbovezeroPlaysNothingAndSaysSoOnce) {
    // Infinity is above 0 and yet is refused with the same reason as the others. NaN needs care as
    // well, since a test written as pitch <= 0 is false for it and would let it through.
    const float pitches[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (float pitch : pitches) {
        SCOPED_TRACE(pitch);
        AudioWorld w;
        LogCapture log;
        AudioPlayer* speaker = w.AddPlayer("Speaker", "pop");
        speaker->pitch = pitch;
        speaker->Play();
        speaker->PlayOneShot("chime");
        speaker->Play();
        w.Run(1);
        EXPECT_FALSE(speaker->IsPlaying());
        EXPECT_TRUE(w.Started().empty());
        // Each of the three calls leaves its own held event, whether Play or PlayOneShot, while
        // the log gets a single warning for all of them. The record is complete; only the log is
        // limited.
        ASSERT_EQ(w.Held().size(), 3u);
        EXPECT_EQ(w.Held()[0].reason, "pitch not above 0");
        EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);

        speaker->pitch = 1; // a usable pitch plays again
        speaker->Play();
        EXPECT_TRUE(speaker->IsPlaying());
    }
}

TEST(AudioPlayer, VolumeIsKeptInRangeAndFollowsTheFieldWhileSounding) {
    struct Case { float volume; float scale; float recorded; };
    // The recorded volume is volume times scale, kept within 0 to 1: 0.8 x 0.5 gives 0.4, and 1 x
    // 3 gives 1. NaN comes out as 0, so a broken value is silent instead of reaching the backend.
    const Case cases[] = {
        {0.8f, 1, 0.8f}, {2, 1, 1}, {-1, 1, 0}, {std::numeric_limits<float>::quiet_NaN(), 1, 0}, {0.8f, 0.5f, 0.4f},
        {1, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.volume << " x " << c.scale);
        AudioWorld w;
        AudioPlayer* speaker = w.AddPlayer("Speaker", "music");
        speaker->volume = c.volume;
        speaker->PlayOneShot("music", c.scale);
        EXPECT_FLOAT_EQ(w.Started()[0].volume, c.recorded);
    }

    AudioWorld w;
    AudioPlayer* speaker = w.AddPlayer("Speaker", "music");
    speaker->Play();
    // The voice id ties the later reading to this very sound, so the new volume must reach the
    // voice already sounding and not a restarted one.
    VoiceId voice = w.Started()[0].voice;
    speaker->volume = 0.25f;
    w.world.Step(kFrame);
    EXPECT_FLOAT_EQ(w.recorder->VolumeOf(voice), 0.25f);
}

TEST(AudioPlayer, PauseHoldsBackNewSoundsAndResumingDoesNotReplayThem) {
    AudioWorld w;
    AudioPlayer* music = w.AddPlayer("Music", "music");
    AudioPlayer* button = w.AddPlayer("Button", "pop");
    music->Play();
    // A quarter of the 2 s music is used up before the pause, which leaves 1.5 s to measure
    // afterwards.
    w.Run(0.5);

    AudioSystem::SetPaused(true);
    EXPECT_TRUE(w.recorder->Paused());
    button->Play();
    button->PlayOneShot("chime");
    music->PlayOneShot("pop");
    // The one-shot on the music player is held too: a player whose clip began before the pause
    // gets no exception.
    ASSERT_EQ(w.Held().size(), 3u);
    for (const SoundEvent& e : w.Held()) EXPECT_EQ(e.reason, "paused");
    EXPECT_FALSE(button->IsPlaying());

    // A held sound does not age: the music still has 1.5 s after the pause.
    w.Run(5);
    EXPECT_TRUE(music->IsPlaying());
    AudioSystem::SetPaused(false);
    EXPECT_FALSE(w.recorder->Paused());
    EXPECT_EQ(w.Started().size(), 1u); // nothing replayed
    EXPECT_FALSE(button->IsPlaying());
    // These runs straddle the remaining 1.5 s: 1.45 s is inside it and 1.55 s is past it. Had the
    // 5 s of pause counted, the music would already have ended.
    w.Run(1.45);
    EXPECT_TRUE(music->IsPlaying());
    w.Run(0.1);
    EXPECT_FALSE(music->IsPlaying());
}

TEST(AudioPlayer, ThePauseReachesEveryWorldIncludingNewOnes) {
    AudioWorld first;
    AudioSystem::SetPaused(true);
    auto backend = std::make_unique<RecordingBackend>();
    // The raw pointer is taken before the backend is moved into the system. It stays usable
    // because later keeps the backend alive to the end of the test.
    RecordingBackend* recorder = backend.get();
    // This system is built while the pause is already on and is never stepped, so it has to take
    // over the process-wide state as it is constructed.
    AudioSystem later(std::move(backend));
    EXPECT_TRUE(first.recorder->Paused());
    EXPECT_TRUE(recorder->Paused());
    AudioSystem::SetPaused(false);
    EXPECT_FALSE(recorder->Paused());
}

// Every way a player leaves the scene silences all it plays, at once.
TEST(AudioPlayer, FallsSilentWhenItsObjectGoes) {
    struct Case {
        const char* what;
        std::function<void(World&, AudioPlayer*)> act;
        const char* reason;
    };
    // Each row removes or disables the player in another way and names the reason the stop must
    // carry. Unloading the scene counts as destruction, while switching off the parent counts as
    // disabling.
    const Case cases[] = {
        {"object destroyed", [](World& w, AudioPlayer* p) { w.Destroy(&p->GetObject()); }, "destroyed"},
        {"parent destroyed", [](World& w, AudioPlayer* p) { w.Destroy(p->GetObject().Parent()); }, "destroyed"},
        // A component destroyed on its own is disabled first, and the core
        // does not tell that disable apart from a plain one.
        {"component destroyed", [](World& w, AudioPlayer* p) { w.Destroy(p); }, "disabled"},
        {"component disabled", [](World&, AudioPlayer* p) { p->SetEnabled(false); }, "disabled"},
        {"object deactivated", [](World&, AudioPlayer* p) { p->GetObject().SetActive(false); }, "disabled"},
        {"parent deactivated", [](World&, AudioPlayer* p) { p->GetObject().Parent()->SetActive(false); }, "disabled"},
        {"scene unloaded", [](World& w, AudioPlayer*) { w.UnloadScene(w.FindScene("test")); }, "destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioWorld w;
        Object* farm = w.world.CreateObject("Farm");
        Object* hen = w.world.CreateObject("Hen", farm);
        AudioPlayer* player = hen->AddComponent<AudioPlayer>();
        player->clip = "music";
        // The loop keeps music going and chime lasts 1 s, so neither sound can end by itself in
        // the single frame stepped below. Both stops must therefore come from the action.
        player->loop = true;
        player->Play();
        player->PlayOneShot("chime");
        c.act(w.world, player);
        w.world.Step(kFrame);
        // The backend's count and the system's own count are both checked, since one could drop a
        // voice that the other still holds.
        EXPECT_EQ(w.recorder->SoundingCount(), 0u);
        EXPECT_EQ(w.audio->SoundingCount(), 0u);
        ASSERT_EQ(w.Stops().size(), 2u);
        EXPECT_EQ(w.Stops()[0].reason, c.reason);
        // The full path must be in the event even when the hen and its parent have been destroyed
        // by the time it is read.
        EXPECT_EQ(w.Stops()[0].player, "Farm/Hen");
        w.Run(3); // nothing left to stop or touch
    }
}

TEST(AudioPlayer, PlayOnEnablePlaysEachTimeItIsEnabled) {
    AudioWorld w;
    Object* obj = w.world.CreateObject("Jingle");
    // The object is switched off before the component is added, so the clip and playOnEnable are
    // set before the first enabling. On an active object the player could be enabled with its
    // fields still at their defaults.
    obj->SetActive(false);
    AudioPlayer* player = obj->AddComponent<AudioPlayer>();
    player->clip = "pop";
    player->playOnEnable = true;
    EXPECT_TRUE(w.Started().empty());

    obj->SetActive(true);
    ASSERT_EQ(w.Started().size(), 1u);
    EXPECT_TRUE(player->IsPlaying());
    obj->SetActive(false);
    obj->SetActive(true);
    // Switching the object off and on again starts pop a second time, without waiting for the
    // first one's 0.5 s to pass.
    EXPECT_EQ(w.Started().size(), 2u);
}

TEST(AudioPlayer, UnusablePlaysAreHeldBackWithOneLogLineEach) {
    AudioWorld w;
    LogCapture log;
    AudioPlayer* speaker = w.AddPlayer("Speaker", "no such clip");
    speaker->Play();
    speaker->Play();
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no such clip"));

    speaker->clip.clear(); // no clip set: quietly nothing
    speaker->Play();

    Object* hidden = w.world.CreateObject("Hidden");
    AudioPlayer* off = hidden->AddComponent<AudioPlayer>();
    off->clip = "pop";
    hidden->SetActive(false);
    off->Play();
    off->Play();
    // The total is 2: one warning for the unknown clip and one for the inactive player. The play
    // with no clip name added none, and the repeats were not logged again.
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);

    // Held events are compared in call order, so all five refused plays appear, including the
    // repeats and the quiet one that the log leaves out.
    const char* reasons[] = {"unknown clip", "unknown clip", "no clip", "player inactive", "player inactive"};
    ASSERT_EQ(w.Held().size(), std::size(reasons));
    for (size_t i = 0; i < std::size(reasons); ++i) EXPECT_EQ(w.Held()[i].reason, reasons[i]);
    EXPECT_TRUE(w.Started().empty());
}

TEST(AudioPlayer, AWorldWithoutAnAudioSystemStaysSilent) {
    World world;
    world.CreateScene("bare");
    LogCapture log;
    // Each player makes calls that would normally sound, ask and stop. None of them may depend on
    // an AudioSystem being present, and three players share the one allowed warning.
    for (int i = 0; i < 3; ++i) {
        AudioPlayer* player = world.CreateObject("P" + std::to_string(i))->AddComponent<AudioPlayer>();
        player->clip = "pop";
        player->Play();
        player->PlayOneShot("pop");
        EXPECT_FALSE(player->IsPlaying());
        player->Stop();
    }
    world.Step(kFrame);
    // The bound is at most one instead of exactly one, because a warning given once per run may
    // have been used up before this test starts.
    EXPECT_LE(log.CountAt(LogLevel::Warning), 1); // once per run
}

TEST(AudioPlayer, RecordsWhoPlayedWhatWhen) {
    AudioWorld w;
    w.Run(1.25);
    Object* farm = w.world.CreateObject("Farm");
    AudioPlayer* hen = w.world.CreateObject("Hen", farm)->AddComponent<AudioPlayer>();
    hen->volume = 0.5f;
    hen->pitch = 1.5f;
    hen->PlayOneShot("pop");
    ASSERT_EQ(w.Started().size(), 1u);
    // The event is copied out because Started returns its list by value; a pointer into that
    // temporary would dangle after this line.
    const SoundEvent e = w.Started()[0];
    EXPECT_NEAR(e.time, 1.25, 1e-4);
    EXPECT_EQ(e.player, "Farm/Hen");
    // The text form gives the time with three decimals, and volume and pitch with two.
    EXPECT_EQ(FormatSoundEvent(e), "1.250 sound pop on Farm/Hen one-shot volume 0.50 pitch 1.50");

    AudioSystem::SetPaused(true);
    hen->PlayOneShot("chime");
    // The trace holds one line per event in order, each ended by a newline. A held sound has the
    // same fields as a started one, with the reason added at the end. The time is unchanged
    // because no frame was stepped in between.
    EXPECT_EQ(w.recorder->Trace(),
              "1.250 sound pop on Farm/Hen one-shot volume 0.50 pitch 1.50\n"
              "1.250 sound chime on Farm/Hen one-shot volume 0.50 pitch 1.50 held back (paused)\n");
}

TEST(AudioPlayer, SceneDataCanWireItsOperations) {
    AudioWorld w;
    AudioPlayer* speaker = w.AddPlayer("Speaker", "music");
    // Fields and operations are looked up by name, as text, so renaming one breaks whatever refers
    // to it that way. PlayOneShot takes its clip name through the OpArg; the other two get an
    // empty one.
    const TypeInfo& type = AudioPlayer::StaticType();
    for (const char* field : {"clip", "loop", "volume", "pitch", "playOnEnable"}) EXPECT_TRUE(type.FindField(field)) << field;

    (*type.FindOperation("Play"))(*speaker, OpArg{});
    (*type.FindOperation("PlayOneShot"))(*speaker, OpArg{std::string("pop")});
    ASSERT_EQ(w.Started().size(), 2u);
    EXPECT_EQ(w.Started()[1].clip, "pop");
    (*type.FindOperation("Stop"))(*speaker, OpArg{});
    EXPECT_FALSE(speaker->IsPlaying());
}

TEST(AudioPlayer, AClipOutsideTheLibraryCanBePlayedOnce) {
    AudioWorld w;
    AudioPlayer* speaker = w.AddPlayer("Speaker");
    // The clip is handed over directly and never added to the library, yet it is recorded under
    // its own name and keeps its own length of 0.3 s.
    speaker->PlayOneShot(testing::SilentClip("generated", 0.3));
    ASSERT_EQ(w.Started().size(), 1u);
    EXPECT_EQ(w.Started()[0].clip, "generated");
    w.Run(0.31);
    EXPECT_FALSE(speaker->IsPlaying());
    // An empty ClipRef is held back with the same reason as an empty clip name.
    speaker->PlayOneShot(ClipRef());
    EXPECT_EQ(w.Held().back().reason, "no clip");
}

} // namespace
} // namespace engine

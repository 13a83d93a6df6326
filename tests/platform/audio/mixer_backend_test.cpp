// The SDL2_mixer backend on SDL's dummy device (no speakers needed), and on a
// device that cannot open.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "platform/audio/clip_decoder.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/mixer_backend.h"
#include "platform/core/log.h"
#include "tests/platform/audio/audio_test_support.h"
#include "tests/platform/audio/sound_files.h"

namespace engine {
namespace {

// Fills a start request at half volume. A null clip is allowed and gets an empty name, which the
// test of unplayable clips relies on.
VoiceStart Voice(VoiceId id, ClipRef clip, float pitch = 1, bool loop = false) {
    VoiceStart v;
    v.id = id;
    v.clip = clip;
    v.clipName = clip ? clip->name : "";
    v.pitch = pitch;
    v.loop = loop;
    v.volume = 0.5f;
    return v;
}

// Each inner pair begins with a string, so nlohmann builds a JSON object from the braces rather
// than an array.
ClipRef Tone(const char* name, double seconds) {
    return SynthesizeClip({{"name", name}, {"kind", "tone"}, {"freq", 440}, {"duration", seconds}});
}

class MixerOnDummyDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio is initialised, so it has to be set before the
        // backend is constructed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = std::make_unique<MixerBackend>();
        // Skipping in SetUp keeps the test body from running, but TearDown still runs.
        if (!mixer->IsOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    void TearDown() override {
        // Destroys the backend while the variable still names the dummy driver; left to the
        // fixture's destructor, it would go only after the unsetenv.
        mixer.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    std::unique_ptr<MixerBackend> mixer;
};

TEST_F(MixerOnDummyDevice, PlaysStopsAndPausesVoicesOfEveryKind) {
    LogCapture log;
    ClipRef tone = Tone("tone", 0.2);
    // One clip is started at its own pitch, faster, and slower in a loop, so that voices share a
    // clip while needing different playback.
    mixer->Start(Voice(1, tone));
    mixer->Start(Voice(2, tone, 1.5f));
    mixer->Start(Voice(3, tone, 0.5f, true));
    std::string error;
    std::string ogg = testing::EncodeVorbis(0.3, 22050, 2);
    // Without the encoder in the build, voices 4 and 5 are never started, and the stop loop below
    // then meets them as unknown ids.
    if (!ogg.empty()) {
        ClipRef song = DecodeClip("song", ogg, error);
        ASSERT_TRUE(song) << error;
        mixer->Start(Voice(4, song));
        mixer->Start(Voice(5, song, 2));
    }
    mixer->SetVolume(3, 0.1f);
    mixer->SetPaused(true);
    mixer->SetPaused(false);
    for (VoiceId id = 1; id <= 5; ++id) mixer->Stop(id, StopReason::Stopped, 0);
    mixer->Stop(99, StopReason::Stopped, 0); // unknown voices are ignored
    mixer->SetVolume(99, 1);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0);
}

TEST_F(MixerOnDummyDevice, ManyVoicesAndPitchesStayWithinItsLimits) {
    LogCapture log;
    // Long enough that no voice ends on the device while the rest start, on
    // a loaded machine too (a short one freed channels and said nothing).
    ClipRef tone = Tone("tone", 1.0);
    // Every voice has its own pitch, from 0.11 to 3.10, so none can reuse the sound made for
    // another. Many starts find no channel, yet only one warning may appear.
    for (VoiceId id = 1; id <= 300; ++id) mixer->Start(Voice(id, tone, 0.1f + float(id) * 0.01f));
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1) << "more voices than channels is said once";
    EXPECT_TRUE(log.Contains("too many sounds"));
    for (VoiceId id = 1; id <= 300; ++id) mixer->Stop(id, StopReason::Stopped, 0);
    // Once nothing plays, the cache holds no more than its limit.
    for (VoiceId id = 1000; id < 1100; ++id) {
        // The pitches 3.00 to 3.99 are 100 different sounds, more than the cache limit of 64. Each
        // voice stops before the next starts, so none of the earlier ones is in use and they can
        // be dropped.
        mixer->Start(Voice(id, tone, 3 + float(id - 1000) * 0.01f));
        mixer->Stop(id, StopReason::Stopped, 0);
    }
    EXPECT_LE(mixer->CachedSounds(), 64u);
}

TEST_F(MixerOnDummyDevice, ClipsItCannotPlayStaySilentWithOneLineEach) {
    LogCapture log;
    ClipRef empty = MakePcmClip("empty", 44100, {});
    auto fakeOgg = std::make_shared<AudioClip>();
    fakeOgg->name = "fake";
    fakeOgg->encoding = ClipEncoding::Ogg;
    // The first page is a proper Vorbis identification header, but the second holds only one stray
    // byte. The clip looks like Ogg Vorbis and still cannot be decoded.
    fakeOgg->encoded = testing::OggPage(7, 0, testing::VorbisIdHeader(1, 44100)) + testing::OggPage(7, 100, "a");
    fakeOgg->duration = 1;
    for (int i = 0; i < 3; ++i) {
        mixer->Start(Voice(VoiceId(10 + i), empty));
        mixer->Start(Voice(VoiceId(20 + i), fakeOgg));
        mixer->Start(Voice(VoiceId(30 + i), nullptr));
    }
    // Nine starts give two warnings: one for each bad clip however often it is started, and none
    // for the null clip.
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("'empty' cannot be played (it holds no samples"));
    EXPECT_TRUE(log.Contains("'fake' cannot be played (SDL2_mixer cannot decode it"));
}

// No usable device: one line, and the game's sound timing is unchanged.
TEST(MixerWithoutDevice, PlaysSilentlyAfterOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        // The backend and world live in an inner block, so anything logged while they shut down is
        // also in the count at the end.
        auto backend = std::make_unique<MixerBackend>();
        EXPECT_FALSE(backend->IsOpen());
        World world;
        world.CreateScene("s");
        // The system is moved into the world, which outlives every use of this raw pointer.
        AudioSystem* audio = world.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
        audio->Clips().Add(testing::SilentClip("pop", 0.5));
        AudioPlayer* player = world.CreateObject("Speaker")->AddComponent<AudioPlayer>();
        player->clip = "pop";
        player->Play();
        AudioSystem::SetPaused(true);
        AudioSystem::SetPaused(false);
        EXPECT_TRUE(player->IsPlaying());
        // 40 steps of 1/60 second make about 0.67 seconds, past the clip's 0.5. With no device to
        // report an end, the voice must finish by the world's time.
        for (int i = 0; i < 40; ++i) world.Step(1.0f / 60);
        EXPECT_FALSE(player->IsPlaying());
        player->Play();
        player->Stop();
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("plays silently"));
}

} // namespace
} // namespace engine

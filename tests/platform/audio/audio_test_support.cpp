/*
 * Builds the world the audio tests run in. The world owns the AudioSystem, which owns the
 * recording backend, and plain pointers to both are kept so tests can drive one and read the
 * other.
 */
#include "tests/platform/audio/audio_test_support.h"

#include "platform/core/object.h"

namespace engine::testing {

ClipRef SilentClip(const std::string& name, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest sample: 0.3 s gives 300 samples.
    return MakePcmClip(name, 1000, std::vector<float>(size_t(seconds * 1000 + 0.5), 0.0f));
}

AudioWorld::AudioWorld() {
    AudioSystem::SetPaused(false); // the pause is process-wide; every test starts unpaused
    auto backend = std::make_unique<RecordingBackend>();
    recorder = backend.get();
    audio = world.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    world.CreateScene("test");
    audio->Clips().Add(SilentClip("pop", 0.5));
    audio->Clips().Add(SilentClip("chime", 1.0));
    audio->Clips().Add(SilentClip("music", 2.0));
}

AudioWorld::~AudioWorld() { AudioSystem::SetPaused(false); }

AudioPlayer* AudioWorld::AddPlayer(const std::string& objectName, const std::string& clip) {
    Object* obj = world.CreateObject(objectName);
    AudioPlayer* player = obj->AddComponent<AudioPlayer>();
    player->clip = clip;
    return player;
}

void AudioWorld::Run(double seconds, float dt) {
    // The tiny slack keeps rounding in the summed steps from costing an extra frame.
    const double end = world.Time().unscaledTime + seconds - 1e-9;
    while (world.Time().unscaledTime < end) world.Step(dt);
}

} // namespace engine::testing

/*
 * Forwards a player's requests to the AudioSystem of its world and keeps no playback state itself.
 * The voices live in that system, so playing, stopping and asking whether something sounds all go
 * through it with the player as the key. Without a world or a system the calls do nothing, and
 * requests to play or stop log that once.
 */
#include "platform/audio/audio_player.h"

#include <atomic>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace engine {
namespace {

AudioSystem* SystemOf(const Component& c) {
    World* world = c.GetWorld();
    return world ? world->GetSystem<AudioSystem>() : nullptr;
}

} // namespace

ENGINE_DEFINE_COMPONENT(AudioPlayer)

void AudioPlayer::Describe(TypeBuilder<AudioPlayer>& t) {
    // The PlayOneShot operation takes only a name, so it plays at the default volume scale of 1.
    t.Field("clip", &AudioPlayer::clip)
        .Field("loop", &AudioPlayer::loop)
        .Field("volume", &AudioPlayer::volume)
        .Field("pitch", &AudioPlayer::pitch)
        .Field("playOnEnable", &AudioPlayer::playOnEnable)
        .Operation("Play", [](AudioPlayer& p) { p.Play(); })
        .Operation("PlayOneShot", [](AudioPlayer& p, std::string name) { p.PlayOneShot(name); })
        .Operation("Stop", [](AudioPlayer& p) { p.Stop(); });
}

AudioSystem* AudioPlayer::System() const {
    AudioSystem* system = SystemOf(*this);
    // Shared by every player in the process. The flag is only touched when the system is missing,
    // so working players do not use up the one warning.
    static std::atomic<bool> warned{false};
    if (!system && !warned.exchange(true))
        LogWarning("audio: " + (OwnerOrNull() ? GetObject().Path() : std::string("a player")) +
                   " is in a world without an AudioSystem; sounds stay silent");
    return system;
}

void AudioPlayer::Play() {
    if (AudioSystem* system = System()) {
        // Only the main voice is cut; one-shots play on. This happens before Start, so the old
        // sound ends even if the new one is then held back.
        system->StopPlayer(*this, false, StopReason::Cut);
        system->Start(*this, clip, nullptr, false, 1);
    }
}

void AudioPlayer::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (AudioSystem* system = System()) system->Start(*this, clipName, nullptr, true, volumeScale);
}

void AudioPlayer::PlayOneShot(const ClipRef& clipRef, float volumeScale) {
    if (AudioSystem* system = System())
        system->Start(*this, clipRef ? clipRef->name : std::string(), clipRef, true, volumeScale);
}

void AudioPlayer::Stop() {
    if (AudioSystem* system = System()) system->StopPlayer(*this, true, StopReason::Stopped);
}

bool AudioPlayer::IsPlaying() const {
    // Uses the quiet lookup, as the enable and destroy hooks below do: a missing system here is no
    // reason to warn.
    AudioSystem* system = SystemOf(*this);
    return system && system->IsSounding(*this);
}

void AudioPlayer::OnEnable() {
    if (playOnEnable) Play();
}

void AudioPlayer::OnDisable() {
    if (AudioSystem* system = SystemOf(*this))
        system->StopPlayer(*this, true, GetObject().DestroyQueued() ? StopReason::Destroyed : StopReason::Disabled);
}

void AudioPlayer::OnDestroy() {
    // Voices that OnDisable already stopped have left the system's list, so they are not reported
    // a second time.
    if (AudioSystem* system = SystemOf(*this)) system->StopPlayer(*this, true, StopReason::Destroyed);
}

} // namespace engine

#pragma once
// A sound player on any object. clip names a clip of the world's AudioSystem
// library. Play() starts it, cutting off what the player's clip was playing;
// PlayOneShot() overlays a clip without touching the main one; Stop() ends
// both. A player that is disabled, deactivated or destroyed falls silent.
//
// IsPlaying() is true while anything of this player sounds (its clip or a
// one-shot), also while the global pause holds it. A pitch of 0 or below (or
// not a number) plays nothing, with a warning; other pitches are kept within
// 0.1..8, and volume within 0..1.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {

class AudioSystem;

class AudioPlayer : public Component {
    ENGINE_COMPONENT(AudioPlayer, Component)

public:
    std::string clip;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    bool playOnEnable = false;

    void Play();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    void PlayOneShot(const ClipRef& clipRef, float volumeScale = 1); // a clip outside the library
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const; // logs once per run when the world has none
};

} // namespace engine

#pragma once
// AudioManager: the merge scene's simpler sound set (music, interface sounds,
// effects), one live instance. Effects go to the sub player while music
// plays, overlaid as one-shots so that the loop PlaySoundLoop keeps on that
// player is never cut; otherwise to the effect player.
#include <string>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/core/handle.h"
#include "toolkit/mono_singleton.h"

class AudioManager : public MonoSingleton<AudioManager> {
    ENGINE_COMPONENT(AudioManager, MonoSingleton<AudioManager>)

public:
    engine::Handle<engine::AudioPlayer> audioSourceMusic;
    engine::Handle<engine::AudioPlayer> audioSourceUI;
    engine::Handle<engine::AudioPlayer> audioSourceSound;
    engine::Handle<engine::AudioPlayer> audioSourceSoundSub;
    std::vector<std::string> musicClips;
    std::vector<std::string> uiClips;
    std::vector<std::string> soundClips;

    void PlayMusic(int id);
    void PlayMusic(const std::string& clip); // looped
    void PlayUi(int id);
    void PlayUI(const std::string& clip);
    void PlaySound(int id);
    void PlaySound(const std::string& clip);
    void PlaySoundLoop(int v);
    void StopSoundLoop();
};

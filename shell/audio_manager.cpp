/*
 * Plays clips by index or by name on four separate audio players. The index versions look the name
 * up in their own list and call the name versions, except PlaySoundLoop, which drives the sub
 * player itself. That player is shared between PlaySoundLoop and the effects played over music, so
 * a change to one has to respect the other.
 */
#include "shell/audio_manager.h"

#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(AudioManager)

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Field("audioSourceMusic", &AudioManager::audioSourceMusic)
        .Field("audioSourceUI", &AudioManager::audioSourceUI)
        .Field("audioSourceSound", &AudioManager::audioSourceSound)
        .Field("audioSourceSoundSub", &AudioManager::audioSourceSoundSub)
        .Field("musicClips", &AudioManager::musicClips)
        .Field("uiClips", &AudioManager::uiClips)
        .Field("soundClips", &AudioManager::soundClips)
        .Operation("PlayMusic", [](AudioManager& a, int id) { a.PlayMusic(id); })
        .Operation("PlayUi", [](AudioManager& a, int id) { a.PlayUi(id); })
        .Operation("PlaySound", [](AudioManager& a, int id) { a.PlaySound(id); })
        .Operation("PlaySoundLoop", [](AudioManager& a, int v) { a.PlaySoundLoop(v); })
        .Operation("StopSoundLoop", [](AudioManager& a) { a.StopSoundLoop(); });
}

namespace {
// With 3 clips, ids 0 to 2 pass while -1 and 3 do not. The size is cast to int because in an
// unsigned comparison -1 would turn into a huge number.
bool InRange(int id, const std::vector<std::string>& list) { return id >= 0 && id < int(list.size()); }
} // namespace

void AudioManager::PlayMusic(int id) {
    // An id out of range is ignored, so the music already playing goes on.
    if (InRange(id, musicClips)) PlayMusic(musicClips[size_t(id)]);
}

void AudioManager::PlayMusic(const std::string& clip) {
    engine::AudioPlayer* music = audioSourceMusic.Get();
    if (!music) return;
    if (music->IsPlaying()) music->Stop();
    music->clip = clip;
    music->loop = true;
    music->Play();
}

void AudioManager::PlayUi(int id) {
    if (InRange(id, uiClips)) PlayUI(uiClips[size_t(id)]);
}

// Differs from PlayUi by one letter's case: this one takes a clip name, the other an index into
// uiClips.
void AudioManager::PlayUI(const std::string& clip) {
    if (engine::AudioPlayer* ui = audioSourceUI.Get()) {
        ui->clip = clip;
        ui->Play();
    }
}

void AudioManager::PlaySound(int id) {
    if (InRange(id, soundClips)) PlaySound(soundClips[size_t(id)]);
}

void AudioManager::PlaySound(const std::string& clip) {
    engine::AudioPlayer* music = audioSourceMusic.Get();
    // A missing music player counts as no music, so the effect goes to the effect player. While
    // music plays, the return below applies even without a sub player, and the effect is then not
    // heard.
    if (music && music->IsPlaying()) {
        // Overlaid: the sub player's own clip may be the PlaySoundLoop loop.
        if (engine::AudioPlayer* sub = audioSourceSoundSub.Get()) sub->PlayOneShot(clip);
        return;
    }
    if (engine::AudioPlayer* effects = audioSourceSound.Get()) {
        effects->clip = clip;
        effects->Play();
    }
}

void AudioManager::PlaySoundLoop(int v) {
    engine::AudioPlayer* sub = audioSourceSoundSub.Get();
    // Checked before anything is stopped, so a bad index leaves the sub player's current sound
    // alone.
    if (!sub || !InRange(v, soundClips)) return;
    if (sub->IsPlaying()) sub->Stop();
    sub->clip = soundClips[size_t(v)];
    sub->Play();
}

void AudioManager::StopSoundLoop() {
    engine::AudioPlayer* sub = audioSourceSoundSub.Get();
    if (sub && sub->IsPlaying()) sub->Stop();
}

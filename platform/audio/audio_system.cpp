/*
 * Keeps a list of sounding voices and ages them on its own clock, audioTime, which stands still
 * during the global pause. Start checks a request and adds a voice, Retire is the way voices leave
 * the list while the system lives, and the backend is told of each change. Run advances the clock
 * and ends finished voices in the input phase, then sends volume changes at the end of the frame.
 * The pause flag and the list of live systems are shared by all worlds, so one SetPaused call
 * reaches every backend.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_player.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace engine {
namespace {

// Frame times are sums of floats; a sound due "now" ends this frame.
constexpr double kTimeSlack = 1e-6;

// The flag outlives any single system, so one created during a pause can still pick it up.
bool gPaused = false;
std::vector<AudioSystem*>& LiveSystems() {
    static std::vector<AudioSystem*> systems;
    return systems;
}

// NaN and infinity become silence, since clamp would let NaN through.
float SafeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

} // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> b, std::shared_ptr<ClipLibrary> library)
    : backend(std::move(b)), clips(library ? std::move(library) : std::make_shared<ClipLibrary>()) {
    LiveSystems().push_back(this);
    // A system born during a pause missed the SetPaused call, so its backend is told here.
    if (gPaused) ApplyPause(true);
}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices) backend->Stop(v.id, StopReason::Shutdown, 0);
    voices.clear();
    // SetPaused walks this list, so a system must leave it before its memory goes.
    std::erase(LiveSystems(), this);
}

void AudioSystem::SetPaused(bool paused) {
    gPaused = paused;
    for (AudioSystem* s : LiveSystems()) s->ApplyPause(paused);
}

bool AudioSystem::Paused() { return gPaused; }

void AudioSystem::ApplyPause(bool paused) {
    // Repeated calls with the same value do not reach the backend.
    if (backendPaused == paused) return;
    backendPaused = paused;
    backend->SetPaused(paused);
}

size_t AudioSystem::SoundingCount() const {
    return size_t(std::count_if(voices.begin(), voices.end(), [this](const Voice& v) { return Sounding(v); }));
}

bool AudioSystem::Sounding(const Voice& v) const {
    // Loops never run out by time. A voice whose player is gone does not count as sounding, even
    // before it is retired.
    return v.player && (v.loop || v.endTime > audioTime + kTimeSlack);
}

void AudioSystem::Retire(StopReason reason, double time, const std::function<bool(const Voice&)>& which) {
    // Collected first: a backend call must not see the list mid-change.
    std::vector<VoiceId> stopped;
    std::erase_if(voices, [&](const Voice& v) {
        if (!which(v)) return false;
        stopped.push_back(v.id);
        return true;
    });
    for (VoiceId id : stopped) backend->Stop(id, reason, time);
}

void AudioSystem::Run(Phase phase, World& world) {
    // The world's clock stamps the backend calls; audioTime decides when voices end.
    const double now = world.Time().unscaledTime;
    if (phase == Phase::Input) {
        // The clock moved since the last frame; a held sound does not age.
        if (lastUnscaled >= 0 && !gPaused) audioTime += std::max(0.0, now - lastUnscaled);
        // Also moves on during a pause; otherwise the whole paused stretch would be added in one
        // jump on resuming.
        lastUnscaled = now;
        // Must come before the Ended pass: a voice without a player is not Sounding either and
        // would be reported as ended.
        Retire(StopReason::Destroyed, now, [](const Voice& v) { return !v.player; });
        Retire(StopReason::Ended, now, [this](const Voice& v) { return !Sounding(v); });
    } else if (phase == Phase::EndOfFrame) {
        Retire(StopReason::Destroyed, now, [](const Voice& v) { return !v.player; });
        SyncVolumes();
    }
}

void AudioSystem::SyncVolumes() {
    for (Voice& v : voices) {
        if (!v.player) continue;
        float volume = SafeVolume(v.player->volume) * v.volumeScale;
        // sentVolume starts as the volume given to Start, so a voice whose volume has not changed
        // causes no backend call.
        if (volume != v.sentVolume) {
            v.sentVolume = volume;
            backend->SetVolume(v.id, volume);
        }
    }
}

void AudioSystem::ObjectDestroyed(Object& obj) {
    double now = obj.GetWorld() ? obj.GetWorld()->Time().unscaledTime : 0;
    // The empty check comes first because the handle is dereferenced after it. Voices of players
    // already gone are swept up too.
    Retire(StopReason::Destroyed, now, [&obj](const Voice& v) { return !v.player || &v.player->GetObject() == &obj; });
}

void AudioSystem::WarnOnce(const std::string& key, const std::string& message) {
    // insert reports true only for a new key, so each key logs once in the life of this system.
    if (warned.insert(key).second) LogWarning(message);
}

VoiceId AudioSystem::Start(AudioPlayer& player, const std::string& clipName, ClipRef clip, bool oneShot,
                           float volumeScale) {
    World* world = player.GetWorld();
    // Sets the starting point of the clock, so the time from here to the first Input phase counts
    // towards this voice.
    if (lastUnscaled < 0 && world) lastUnscaled = world->Time().unscaledTime; // started before our first frame
    VoiceStart start;
    start.time = world ? world->Time().unscaledTime : 0;
    start.playerPath = player.GetObject().Path();
    start.clip = clip ? clip : clips->Find(clipName);
    start.clipName = start.clip ? start.clip->name : clipName;
    start.oneShot = oneShot;
    start.loop = !oneShot && player.loop;
    start.volume = SafeVolume(player.volume) * SafeVolume(volumeScale);
    // 0 marks a pitch that cannot play: -1 and NaN become 0, while 0.05 is raised to 0.1 and 20
    // lowered to 8.
    start.pitch = std::isfinite(player.pitch) && player.pitch > 0 ? std::clamp(player.pitch, kMinPitch, kMaxPitch) : 0.0f;

    // Tells the backend what was dropped and why. The id in start is still 0 then, and 0 is
    // returned, which no real voice uses because nextId begins at 1.
    auto holdBack = [&](std::string_view reason) {
        backend->Suppressed(start, reason);
        return VoiceId(0);
    };
    if (!player.IsActiveAndEnabled()) {
        WarnOnce("inactive " + start.playerPath,
                 "audio: " + start.playerPath + " is disabled or inactive; it does not play " + start.clipName);
        return holdBack("player inactive");
    }
    if (!start.clip) {
        // An empty name means no clip was chosen, so it is held back without a warning.
        if (clipName.empty()) return holdBack("no clip");
        WarnOnce("clip " + clipName, "audio: no clip named '" + clipName + "' (asked for by " + start.playerPath +
                                         "); it stays silent");
        return holdBack("unknown clip");
    }
    if (start.pitch == 0) {
        WarnOnce("pitch " + start.playerPath, "audio: " + start.playerPath + " has pitch " +
                                                  std::to_string(player.pitch) + "; it stays silent until it is above 0");
        return holdBack("pitch not above 0");
    }
    // Checked last, so the warnings above still appear while paused.
    if (gPaused) return holdBack("paused");

    start.id = nextId++;
    // The end is fixed here in audio time: a 3 second clip at pitch 1.5 ends 2 seconds on. Later
    // changes to the player's pitch or loop do not reach this voice.
    voices.push_back(Voice{start.id, Handle<AudioPlayer>(&player), oneShot, start.loop,
                           audioTime + start.clip->duration / start.pitch, SafeVolume(volumeScale), start.volume});
    backend->Start(start);
    return start.id;
}

void AudioSystem::StopPlayer(const AudioPlayer& player, bool oneShotsToo, StopReason reason) {
    World* world = player.GetWorld();
    double now = world ? world->Time().unscaledTime : 0;
    // Matches by the player's address, so other players on the same object keep sounding.
    Retire(reason, now, [&](const Voice& v) { return v.player.Get() == &player && (oneShotsToo || !v.oneShot); });
}

bool AudioSystem::IsSounding(const AudioPlayer& player) const {
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& v) { return v.player.Get() == &player && Sounding(v); });
}

} // namespace engine

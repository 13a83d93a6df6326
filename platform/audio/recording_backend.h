#pragma once
// The backend of headless runs and tests: makes no sound and keeps a record of
// which clip started on which player at what time. The headless runner prints
// the starts and held-back sounds as its sound trace.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

struct SoundEvent {
    enum class Kind { Started, Suppressed, Stopped };
    Kind kind = Kind::Started;
    VoiceId voice = 0;
    double time = 0; // the world's unscaled time, seconds
    std::string player;
    std::string clip;
    bool oneShot = false;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    std::string reason; // why it was held back or stopped
};

// "1.250 sound pop on Farm/Hen one-shot volume 0.50 pitch 1.00", with
// " held back (paused)" for a suppressed one and "sound stop" lines for stops.
std::string FormatSoundEvent(const SoundEvent& event);

class RecordingBackend : public AudioBackend {
public:
    void Start(const VoiceStart& voice) override;
    void Stop(VoiceId id, StopReason reason, double time) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPaused(bool on) override { paused = on; }
    void Suppressed(const VoiceStart& voice, std::string_view reason) override;

    const std::vector<SoundEvent>& Events() const { return events; }
    std::vector<SoundEvent> EventsOf(SoundEvent::Kind kind) const;
    std::vector<SoundEvent> Started() const { return EventsOf(SoundEvent::Kind::Started); }
    // The trace: starts and held-back sounds, one line each (stops left out).
    std::string Trace() const;
    void Clear() { events.clear(); }

    bool Paused() const { return paused; }
    bool IsSounding(VoiceId id) const { return live.count(id) != 0; }
    size_t SoundingCount() const { return live.size(); }
    float VolumeOf(VoiceId id) const; // -1 when not sounding

private:
    SoundEvent FromStart(const VoiceStart& voice, SoundEvent::Kind kind) const;
    std::vector<SoundEvent> events;
    std::map<VoiceId, SoundEvent> live; // start record of each sounding voice, volume kept current
    bool paused = false;
};

} // namespace engine

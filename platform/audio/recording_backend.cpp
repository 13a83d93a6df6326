/*
 * Keeps a list of sound events and turns it into text. Start writes a voice twice: into events as
 * history and into live as the current state of a sounding voice. Stop and SetVolume find the
 * voice in live by its id. A stop record is the live record with its kind, time and reason
 * replaced, so it carries the last volume set.
 */
#include "platform/audio/recording_backend.h"

#include <cstdio>

#include "platform/core/trace.h"

namespace engine {

std::string FormatSoundEvent(const SoundEvent& e) {
    char head[48];
    // snprintf cuts text that does not fit, so a very large time loses its end instead of
    // overrunning the buffer; 1.25 gives "1.250 ".
    std::snprintf(head, sizeof head, "%.3f ", e.time);
    std::string line = head;
    if (e.kind == SoundEvent::Kind::Stopped) {
        line += "sound stop " + e.clip + " on " + e.player + " (" + e.reason + ")";
        return line;
    }
    char tail[64];
    std::snprintf(tail, sizeof tail, " volume %.2f pitch %.2f", e.volume, e.pitch);
    line += "sound " + e.clip + " on " + e.player + (e.oneShot ? " one-shot" : "") + (e.loop ? " loop" : "") + tail;
    if (e.kind == SoundEvent::Kind::Suppressed) line += " held back (" + e.reason + ")";
    return line;
}

SoundEvent RecordingBackend::FromStart(const VoiceStart& v, SoundEvent::Kind kind) const {
    SoundEvent e;
    e.kind = kind;
    e.voice = v.id;
    e.time = v.time;
    e.player = v.playerPath;
    e.clip = v.clipName;
    e.oneShot = v.oneShot;
    e.loop = v.loop;
    e.volume = v.volume;
    e.pitch = v.pitch;
    return e;
}

void RecordingBackend::Start(const VoiceStart& voice) {
    SoundEvent e = FromStart(voice, SoundEvent::Kind::Started);
    engine::Trace("sound", e.clip + " on " + e.player + (e.oneShot ? " one-shot" : "") + (e.loop ? " loop" : ""));
    // Copied before the move below. Later volume changes reach this copy only, so the trace keeps
    // the starting volume. Starting the same id again replaces its live record.
    live[voice.id] = e;
    events.push_back(std::move(e));
}

void RecordingBackend::Suppressed(const VoiceStart& voice, std::string_view reason) {
    SoundEvent e = FromStart(voice, SoundEvent::Kind::Suppressed);
    e.reason = reason;
    events.push_back(std::move(e));
}

void RecordingBackend::Stop(VoiceId id, StopReason reason, double time) {
    auto it = live.find(id);
    // Suppressed does not enter a voice in live, so stopping a held-back voice, or stopping one
    // twice, records nothing.
    if (it == live.end()) return;
    SoundEvent e = it->second;
    e.kind = SoundEvent::Kind::Stopped;
    e.time = time;
    e.reason = StopReasonName(reason);
    live.erase(it);
    events.push_back(std::move(e));
}

void RecordingBackend::SetVolume(VoiceId id, float volume) {
    if (auto it = live.find(id); it != live.end()) it->second.volume = volume;
}

float RecordingBackend::VolumeOf(VoiceId id) const {
    auto it = live.find(id);
    return it == live.end() ? -1.0f : it->second.volume;
}

std::vector<SoundEvent> RecordingBackend::EventsOf(SoundEvent::Kind kind) const {
    std::vector<SoundEvent> out;
    for (const SoundEvent& e : events)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::string RecordingBackend::Trace() const {
    std::string out;
    for (const SoundEvent& e : events)
        if (e.kind != SoundEvent::Kind::Stopped) out += FormatSoundEvent(e) + "\n";
    return out;
}

} // namespace engine

#pragma once
// Clips from sound files. WAV (PCM 8/16/24/32-bit, float 32/64-bit, any
// channel count) is decoded here to mono float; OGG (Vorbis or Opus) keeps its
// bytes for the mixer and reads only its rate and length from the stream.
// Both readers check every size against the bytes they were given.
#include <string>

#include "platform/audio/audio_clip.h"

namespace engine {

// By content, not by file name. nullptr with error set for anything else.
ClipRef DecodeClip(const std::string& name, const std::string& bytes, std::string& error);

ClipRef DecodeWav(const std::string& name, const std::string& bytes, std::string& error);
ClipRef ProbeOgg(const std::string& name, const std::string& bytes, std::string& error);

} // namespace engine

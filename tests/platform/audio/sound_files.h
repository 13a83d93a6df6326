#pragma once
// Sound files made in memory for the decoder and mixer tests.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// A RIFF/WAVE file: one fmt chunk (format tag, channels, rate, bits) and one
// data chunk of the given bytes. extensible writes the 40-byte fmt form.
std::string MakeWav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                    const std::string& data, bool extensible = false);
// Interleaved samples (-1..1) as 16-bit PCM bytes.
std::string Pcm16(const std::vector<float>& samples);

// One OGG page carrying body (its checksum is left at zero: only our own
// probe reads these, never a real decoder).
std::string OggPage(std::uint32_t serial, std::uint64_t granule, const std::string& body, std::uint8_t flags = 0);
std::string VorbisIdHeader(std::uint8_t channels, std::uint32_t rate);
std::string OpusHead(std::uint8_t channels, std::uint16_t preSkip);

// A real OGG Vorbis file of a sine tone; empty when libvorbisenc was not
// available to the build.
std::string EncodeVorbis(double seconds, int rate, int channels);

} // namespace engine::testing

/*
 * Turns the bytes of a sound file into a clip, or returns null with a reason in error. DecodeClip
 * picks the path from the leading bytes: WAV data is unpacked and mixed down to mono floats, while
 * OGG data is only walked page by page to find its length and then kept encoded. Both paths
 * compare sizes with the bytes present before reading, because the little-endian helpers do no
 * checks of their own.
 */
#include "platform/audio/clip_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Little-endian reads at an offset already checked against the size.
std::uint32_t U16(const std::string& b, size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
std::uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::uint64_t U64(const std::string& b, size_t at) { return std::uint64_t(U32(b, at)) | std::uint64_t(U32(b, at + 4)) << 32; }

bool StartsWith(const std::string& b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    // The length test comes first, so a tag may be looked for near or past the end and simply does
    // not match.
    return b.size() >= at + n && b.compare(at, n, tag) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;
constexpr unsigned kMaxChannels = 32;

// One sample of the stored format as -1..1.
float ReadSample(const char* p, std::uint16_t format, unsigned bits) {
    const auto* u = reinterpret_cast<const std::uint8_t*>(p);
    if (format == kFormatFloat) {
        if (bits == 32) {
            std::uint32_t raw = u[0] | u[1] << 8 | u[2] << 16 | std::uint32_t(u[3]) << 24;
            float f;
            std::memcpy(&f, &raw, 4);
            return f == f ? f : 0.0f; // NaN would poison the mix
        }
        // Built from the last byte down, since the lowest byte is stored first.
        std::uint64_t raw = 0;
        for (int i = 7; i >= 0; --i) raw = raw << 8 | u[i];
        double d;
        std::memcpy(&d, &raw, 8);
        return d == d ? float(d) : 0.0f;
    }
    // DecodeWav lets only 8, 16, 24 and 32 bits through for PCM, so default means 32.
    switch (bits) {
    // 8-bit WAV samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about 0.99.
    case 8: return (int(u[0]) - 128) / 128.0f;
    case 16: return float(std::int16_t(u[0] | u[1] << 8)) / 32768.0f;
    // The three bytes go into the top of the word so that shifting back down by 8 carries the
    // sign: FF FF FF becomes -1, not 16777215.
    case 24: return float(std::int32_t(std::uint32_t(u[0]) << 8 | std::uint32_t(u[1]) << 16 | std::uint32_t(u[2]) << 24) >> 8) /
                    8388608.0f;
    default: return float(std::int32_t(u[0] | u[1] << 8 | u[2] << 16 | std::uint32_t(u[3]) << 24)) / 2147483648.0f;
    }
}

} // namespace

// Scans the chunks for the format and the data, checks that the encoding can be read, then
// averages the channels of each frame into one sample.
ClipRef DecodeWav(const std::string& name, const std::string& b, std::string& error) {
    if (!StartsWith(b, 0, "RIFF") || !StartsWith(b, 8, "WAVE")) {
        error = "not a WAV file";
        return nullptr;
    }
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    size_t dataAt = 0, dataSize = 0;
    bool haveData = false;

    // Chunks: 4-byte id, 4-byte size, body padded to an even size. A declared
    // size past the end is cut to the bytes present (common in files that
    // were written while recording).
    size_t at = 12;
    while (at + 8 <= b.size()) {
        // Held in 64 bits so that adding a size near 4 GiB to the offset below cannot wrap around.
        std::uint64_t size = U32(b, at + 4);
        size_t body = at + 8;
        size_t available = b.size() - body;
        if (StartsWith(b, at, "fmt ")) {
            if (size < 16 || available < 16) {
                error = "its format chunk is too short";
                return nullptr;
            }
            format = std::uint16_t(U16(b, body));
            channels = std::uint16_t(U16(b, body + 2));
            rate = U32(b, body + 4);
            bits = std::uint16_t(U16(b, body + 14));
            if (format == kFormatExtensible) {
                if (size < 40 || available < 40) {
                    error = "its extensible format chunk is too short";
                    return nullptr;
                }
                // An extensible header only says that the real encoding is given further on, so
                // the tag is replaced before it is checked.
                format = std::uint16_t(U16(b, body + 24)); // the sub-format GUID starts with the tag
            }
            haveFormat = true;
        } else if (StartsWith(b, at, "data")) {
            dataAt = body;
            dataSize = size_t(std::min<std::uint64_t>(size, available));
            haveData = true;
            // The scan ends at the first data chunk, so the format chunk has to stand before it.
            break;
        }
        // An odd size has one padding byte after it: a 5-byte body moves on by 6.
        std::uint64_t next = std::uint64_t(body) + size + (size & 1);
        if (next > b.size()) break;
        at = size_t(next);
    }
    if (!haveFormat) {
        error = "it has no format chunk";
        return nullptr;
    }
    if (!haveData) {
        error = "it has no data chunk";
        return nullptr;
    }
    // These checks also protect the arithmetic below: bits is at least 8 and channels at least 1,
    // so frameSize is never 0.
    bool pcmOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
    if (!pcmOk && !floatOk) {
        error = "unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits); use PCM or float";
        return nullptr;
    }
    if (channels == 0 || channels > kMaxChannels) {
        error = "bad channel count " + std::to_string(channels);
        return nullptr;
    }
    if (rate == 0 || rate > kMaxSampleRate) {
        error = "bad sample rate " + std::to_string(rate);
        return nullptr;
    }

    const size_t bytesPerSample = bits / 8;
    const size_t frameSize = bytesPerSample * channels;
    // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a
    // frame, give 2 frames.
    const size_t frames = dataSize / frameSize;
    if (frames == 0) {
        error = "it holds no samples";
        return nullptr;
    }
    std::vector<float> samples(frames);
    const char* p = b.data() + dataAt;
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (unsigned c = 0; c < channels; ++c, p += bytesPerSample) sum += ReadSample(p, format, bits);
        // The average, not the sum, keeps loud channels within range: 0.5 and 0.25 give 0.375.
        samples[f] = sum / float(channels);
    }
    return MakePcmClip(name, int(rate), std::move(samples));
}

// Finds the duration without decoding: the first page names the codec and its rate, and the last
// usable granule position tells how many samples there are.
ClipRef ProbeOgg(const std::string& name, const std::string& b, std::string& error) {
    // Pages: "OggS", version, flags, 64-bit granule position, serial, sequence,
    // checksum, segment count, segment sizes, then the body.
    constexpr size_t kHeader = 27;
    // The first page's serial picks the stream to measure; positions on pages of other streams are
    // skipped.
    std::uint32_t serial = 0;
    bool first = true;
    double rate = 0;
    std::uint64_t preSkip = 0, lastGranule = 0;
    bool haveGranule = false;
    size_t at = 0;
    while (at + kHeader <= b.size() && StartsWith(b, at, "OggS")) {
        unsigned segments = std::uint8_t(b[at + 26]);
        if (at + kHeader + segments > b.size()) break;
        size_t bodySize = 0;
        // The body size is not stored as such; it is the sum of the segment sizes, each 0 to 255.
        for (unsigned i = 0; i < segments; ++i) bodySize += std::uint8_t(b[at + kHeader + i]);
        size_t body = at + kHeader + segments;
        if (body + bodySize > b.size()) break; // a cut-off last page: keep what came before
        std::uint32_t pageSerial = U32(b, at + 14);
        std::uint64_t granule = U64(b, at + 6);
        if (first) {
            serial = pageSerial;
            first = false;
            // A Vorbis header opens with a type byte of 1 and the word "vorbis". The 16 bytes
            // asked for cover the rate, read from offsets 12 to 15.
            if (bodySize >= 16 && b[body] == 1 && StartsWith(b, body + 1, "vorbis")) {
                rate = U32(b, body + 12);
            } else if (bodySize >= 19 && StartsWith(b, body, "OpusHead")) {
                rate = 48000; // Opus positions always count 48 kHz samples
                // Opus counts some leading samples that are not to be heard; they are taken off
                // the length at the end.
                preSkip = U16(b, body + 10);
            } else {
                error = "an OGG stream that is neither Vorbis nor Opus";
                return nullptr;
            }
            if (rate <= 0 || rate > kMaxSampleRate) {
                error = "bad sample rate in the OGG header";
                return nullptr;
            }
        } else if (pageSerial == serial && granule != ~std::uint64_t(0)) {
            lastGranule = granule; // -1 marks a page on which no packet ends
            haveGranule = true;
        }
        at = body + bodySize;
    }
    if (first) {
        error = "not an OGG file";
        return nullptr;
    }
    // Besides catching silent streams, this keeps the unsigned subtraction below from wrapping
    // around.
    if (!haveGranule || lastGranule <= preSkip) {
        error = "an OGG stream without audio";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->encoding = ClipEncoding::Ogg;
    clip->sampleRate = int(rate);
    // For Opus, a last position of 96312 with 312 samples to skip leaves 96000, which is 2 seconds
    // at 48000.
    clip->duration = double(lastGranule - preSkip) / rate;
    clip->encoded = b;
    return clip;
}

// Goes by the content and not by the name, so a file with the wrong extension still decodes.
ClipRef DecodeClip(const std::string& name, const std::string& bytes, std::string& error) {
    if (StartsWith(bytes, 0, "RIFF")) return DecodeWav(name, bytes, error);
    if (StartsWith(bytes, 0, "OggS")) return ProbeOgg(name, bytes, error);
    error = bytes.empty() ? "the file is empty" : "not a WAV or OGG file";
    return nullptr;
}

} // namespace engine

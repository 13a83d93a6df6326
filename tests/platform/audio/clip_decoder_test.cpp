// Sound files read into clips, and every kind of broken file refused safely.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/audio/clip_decoder.h"
#include "tests/platform/audio/sound_files.h"

namespace engine {
namespace {

using testing::MakeWav;
using testing::OggPage;
using testing::OpusHead;
using testing::Pcm16;
using testing::VorbisIdHeader;

// Taking ints lets values above 127 be written plainly; the cast keeps their low eight bits.
// Appending one char at a time also keeps zero bytes, which a string literal would end at.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += char(v);
    return s;
}

// Copies each value's bytes as they lie in memory, which is the order WAV expects on a
// little-endian machine.
std::string Float32(std::initializer_list<float> values) {
    std::string s;
    for (float v : values) s.append(reinterpret_cast<const char*>(&v), 4);
    return s;
}

std::string Float64(std::initializer_list<double> values) {
    std::string s;
    for (double v : values) s.append(reinterpret_cast<const char*>(&v), 8);
    return s;
}

// Each stored format decodes to the same mono samples: 0, +0.5, -0.5.
TEST(ClipDecoder, WavInEveryPlainFormatDecodesToMono) {
    struct Case {
        const char* what;
        std::string file;
        int rate;
    };
    // 8-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5. The wider
    // integers are signed and little-endian: 00 00 40 is 0x400000, half of the 24-bit full scale
    // of 0x800000. The stereo row averages each pair: (0.75 + 0.25) / 2 = 0.5.
    const Case cases[] = {
        {"8-bit", MakeWav(1, 1, 8000, 8, Bytes({128, 192, 64})), 8000},
        {"16-bit", MakeWav(1, 1, 22050, 16, Pcm16({0, 0.5f, -0.5f})), 22050},
        {"24-bit", MakeWav(1, 1, 44100, 24, Bytes({0, 0, 0, 0, 0, 0x40, 0, 0, 0xC0})), 44100},
        {"32-bit", MakeWav(1, 1, 48000, 32, Bytes({0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0xC0})), 48000},
        {"float", MakeWav(3, 1, 44100, 32, Float32({0, 0.5f, -0.5f})), 44100},
        {"double", MakeWav(3, 1, 44100, 64, Float64({0, 0.5, -0.5})), 44100},
        {"stereo is mixed down", MakeWav(1, 2, 44100, 16, Pcm16({0, 0, 0.75f, 0.25f, -0.25f, -0.75f})), 44100},
        {"extensible header", MakeWav(1, 1, 44100, 16, Pcm16({0, 0.5f, -0.5f}), true), 44100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ClipRef clip = DecodeClip("pop", c.file, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name, "pop");
        EXPECT_EQ(clip->encoding, ClipEncoding::Pcm);
        EXPECT_EQ(clip->sampleRate, c.rate);
        ASSERT_EQ(clip->samples.size(), 3u);
        EXPECT_NEAR(clip->samples[0], 0, 1e-3);
        // The tolerance is wide enough for coarse 8-bit steps and for scaling by either 127 or
        // 128, since 64 / 127 is about 0.504.
        EXPECT_NEAR(clip->samples[1], 0.5, 1e-2);
        EXPECT_NEAR(clip->samples[2], -0.5, 1e-2);
        // The length counts frames, not stored values: the stereo file holds six values but lasts
        // three samples.
        EXPECT_DOUBLE_EQ(clip->duration, 3.0 / c.rate);
    }
}

TEST(ClipDecoder, WavChunksBeforeTheDataAreSkippedEvenWhenOddSized) {
    std::string good = MakeWav(1, 1, 1000, 16, Pcm16({0.25f, 0.25f}));
    // A LIST chunk of 3 bytes (padded to 4) between fmt and data.
    std::string list = "LIST" + Bytes({3, 0, 0, 0}) + "abc" + Bytes({0});
    // The extra chunk is spliced in just before the data tag. A reader that moved on by 3 bytes
    // instead of the padded 4 would look for the next tag one byte early and miss the data.
    size_t dataAt = good.find("data");
    std::string file = good.substr(0, dataAt) + list + good.substr(dataAt);
    std::string error;
    ClipRef clip = DecodeWav("x", file, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples.size(), 2u);
}

TEST(ClipDecoder, AWavCutShortKeepsTheSamplesPresent) {
    std::string file = MakeWav(1, 1, 1000, 16, Pcm16(std::vector<float>(100, 0.1f)));
    std::string error;
    // The 100 samples take 200 bytes. Cutting 51 leaves 149, which is 74 whole samples and one odd
    // byte that is dropped.
    ClipRef clip = DecodeWav("x", file.substr(0, file.size() - 51), error); // 25.5 samples missing
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples.size(), 74u);
}

TEST(ClipDecoder, BrokenWavFilesAreRefusedWithAReason) {
    const std::string tone = Pcm16({0.1f, 0.2f});
    // Overwriting a tag with another of four letters leaves every size and offset as it was, so
    // the missing chunk is the only difference from a good file.
    std::string noFmt = MakeWav(1, 1, 1000, 16, tone);
    noFmt.replace(noFmt.find("fmt "), 4, "junk");
    std::string noData = MakeWav(1, 1, 1000, 16, tone);
    noData.replace(noData.find("data"), 4, "tail");
    std::string hugeChunk = MakeWav(1, 1, 1000, 16, tone);
    // The size field follows the tag by four bytes. With 0xffffffff the chunk reaches far beyond
    // the file, and adding that size to a 32-bit offset would wrap around, so the reader has to
    // run out of chunks instead of jumping back.
    hugeChunk.replace(hugeChunk.find("fmt ") + 4, 4, Bytes({0xff, 0xff, 0xff, 0xff}));

    struct Case {
        const char* what;
        std::string file;
        const char* error;
    };
    // Cutting at 26 bytes leaves the 12-byte RIFF header, the 8-byte chunk header and 6 of the 16
    // format bytes. In the half-frame row, one 16-bit stereo frame needs 4 bytes and only 2 are
    // there, so no whole sample remains.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"only a RIFF tag", "RIFF", "not a WAV"},
        {"RIFF but not WAVE", "RIFF\x10\0\0\0AVI LIST", "not a WAV"},
        {"no format chunk", noFmt, "no format chunk"},
        {"no data chunk", noData, "no data chunk"},
        {"a format chunk claiming the rest of the file", hugeChunk, "no data chunk"},
        {"format chunk cut short", MakeWav(1, 1, 1000, 16, tone).substr(0, 26), "format chunk is too short"},
        {"ADPCM", MakeWav(2, 1, 1000, 4, tone), "unsupported encoding"},
        {"12-bit", MakeWav(1, 1, 1000, 12, tone), "unsupported encoding"},
        {"16-bit float", MakeWav(3, 1, 1000, 16, tone), "unsupported encoding"},
        {"no channels", MakeWav(1, 0, 1000, 16, tone), "channel count"},
        {"a thousand channels", MakeWav(1, 1000, 1000, 16, tone), "channel count"},
        {"rate 0", MakeWav(1, 1, 0, 16, tone), "sample rate"},
        {"no samples", MakeWav(1, 1, 1000, 16, ""), "no samples"},
        {"half a frame", MakeWav(1, 2, 1000, 16, Bytes({1, 2})), "no samples"},
        {"random bytes", "\x13\x37\xBE\xEF garbage", "not a WAV or OGG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(DecodeClip("x", c.file, error));
        // Only part of the message is compared, so its wording can grow as long as the reason
        // stays in it. The message itself is printed on failure.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ClipDecoder, FloatWavWithNotANumberReadsAsSilence) {
    float nan = std::nanf("");
    std::string error;
    ClipRef clip = DecodeWav("x", MakeWav(3, 1, 1000, 32, Float32({nan, 0.5f})), error);
    ASSERT_TRUE(clip);
    // NaN compares unequal to everything, so this exact comparison also fails if the NaN is passed
    // through.
    EXPECT_EQ(clip->samples[0], 0.0f);
}

TEST(ClipDecoder, OggKeepsItsBytesAndReadsItsLengthFromTheStream) {
    struct Case {
        const char* what;
        std::string file;
        int rate;
        double duration;
    };
    // Each page carries a running sample position, and the last usable one gives the length: 66150
    // / 44100 = 1.5 s. Without its final page the same stream falls back to 22050 / 44100 = 0.5 s.
    const std::string vorbis = OggPage(7, 0, VorbisIdHeader(2, 44100), 2) + OggPage(7, 0, std::string(300, 'c')) +
                               OggPage(7, 22050, std::string(700, 'a')) + OggPage(7, 66150, std::string(10, 'a'), 4);
    // Opus positions include the 312 samples of pre-skip, so the length is (48312 - 312) / 48000 =
    // 1 s.
    const std::string opus = OggPage(9, 0, OpusHead(1, 312), 2) + OggPage(9, 0, "OpusTags") +
                             OggPage(9, 48000 + 312, std::string(40, 'a'), 4);
    // A position of all ones marks a page on which no packet ends, so 11025 / 22050 = 0.5 s
    // stands. In the last row the page with 99999 belongs to stream 8, and stream 7 ends at 500 /
    // 1000 = 0.5 s.
    const Case cases[] = {
        {"vorbis", vorbis, 44100, 1.5},
        {"opus counts 48 kHz after the pre-skip", opus, 48000, 1.0},
        {"a cut-off last page keeps the pages before it", vorbis.substr(0, vorbis.size() - 5), 44100, 0.5},
        {"a page on which no packet ends is passed over",
         OggPage(7, 0, VorbisIdHeader(1, 22050), 2) + OggPage(7, 11025, "a") + OggPage(7, ~0ull, "b"), 22050, 0.5},
        {"another stream's pages do not count",
         OggPage(7, 0, VorbisIdHeader(1, 1000), 2) + OggPage(7, 500, "a") + OggPage(8, 99999, "b"), 1000, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ClipRef clip = DecodeClip("song", c.file, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->encoding, ClipEncoding::Ogg);
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_DOUBLE_EQ(clip->duration, c.duration);
        // The clip keeps the whole file byte for byte, even when its last page is cut off.
        EXPECT_EQ(clip->encoded, c.file);
    }
}

TEST(ClipDecoder, BrokenOggFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string file;
        const char* error;
    };
    // An Ogg page header takes at least 27 bytes, so a cut at 20 falls inside it and a cut at 40
    // falls inside the page body. The last row ends at position 100, before the 312 samples of
    // pre-skip are over, so nothing is left to play.
    const Case cases[] = {
        {"only the capture pattern", "OggS", "not an OGG"},
        {"a header cut short", OggPage(7, 0, VorbisIdHeader(1, 44100)).substr(0, 20), "not an OGG"},
        {"a first page cut short", OggPage(7, 0, VorbisIdHeader(1, 44100)).substr(0, 40), "not an OGG"},
        {"not vorbis nor opus", OggPage(7, 0, "\x80theora and more bytes") + OggPage(7, 10, "a"), "neither Vorbis nor Opus"},
        {"headers without audio", OggPage(7, 0, VorbisIdHeader(1, 44100)) + OggPage(7, 0, "c"), "without audio"},
        {"rate 0", OggPage(7, 0, VorbisIdHeader(1, 0)) + OggPage(7, 10, "a"), "sample rate"},
        {"opus ending inside its pre-skip", OggPage(9, 0, OpusHead(1, 312)) + OggPage(9, 100, "a"), "without audio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(DecodeClip("x", c.file, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ClipDecoder, ARealVorbisFileHasItsExactLength) {
    std::string file = testing::EncodeVorbis(0.5, 44100, 1);
    // The encoder returns an empty string when it was not built in. The test is then skipped, not
    // failed.
    if (file.empty()) GTEST_SKIP() << "built without libvorbisenc";
    std::string error;
    ClipRef clip = DecodeClip("tone", file, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate, 44100);
    // The encoded stream may differ from half a second by at most one sample.
    EXPECT_NEAR(clip->duration, 0.5, 1.0 / 44100);
}

} // namespace
} // namespace engine

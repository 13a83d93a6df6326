/*
 * Builds WAV, Ogg, Vorbis and Opus bytes in memory, so the tests need no sound files on disk.
 * Numbers wider than a byte pass through two small writers that put the low byte first, whatever
 * the machine's own order. Headers and pages are laid out by hand and carry just enough for code
 * that reads the fields. Only EncodeVorbis produces a stream that a real decoder accepts, and it
 * returns an empty string where the build has no encoder, so callers must check for that.
 */
#include "tests/platform/audio/sound_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#if MIREL_TEST_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

namespace engine::testing {
namespace {

// Writes the low 16 bits, low byte first, and drops the rest: 0x1234 becomes 34 12.
void Put16(std::string& s, std::uint32_t v) {
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

} // namespace

std::string MakeWav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                    const std::string& data, bool extensible) {
    // The fmt chunk is built apart because its size has to be written ahead of its content.
    std::string fmt;
    // In the extensible form the tag only says so, and the real format moves to the start of the
    // sub-format id below.
    Put16(fmt, extensible ? 0xFFFE : format);
    Put16(fmt, channels);
    Put32(fmt, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
    Put32(fmt, rate * channels * (bits / 8));
    Put16(fmt, std::uint16_t(channels * (bits / 8)));
    Put16(fmt, bits);
    if (extensible) {
        Put16(fmt, 22);   // extra bytes
        Put16(fmt, bits); // valid bits
        Put32(fmt, 0);    // channel mask
        Put16(fmt, format);
        // The length is passed explicitly because the literal contains zero bytes and would
        // otherwise end at the first. With the two format bytes before it, the id is 16 bytes
        // long.
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, std::uint32_t(fmt.size()));
    body += fmt;
    body += "data";
    Put32(body, std::uint32_t(data.size()));
    body += data;
    std::string file = "RIFF";
    // The RIFF size counts everything after itself, including the WAVE tag: a plain file without
    // data gives 4 + 24 + 8 = 36.
    Put32(file, std::uint32_t(body.size()));
    return file + body;
}

std::string Pcm16(const std::vector<float>& samples) {
    std::string out;
    // 1 becomes 32767 and -1 becomes -32767. Nothing clamps, so samples must stay within -1 to 1.
    for (float s : samples) Put16(out, std::uint16_t(std::int16_t(std::lround(s * 32767))));
    return out;
}

std::string OggPage(std::uint32_t serial, std::uint64_t granule, const std::string& body, std::uint8_t flags) {
    std::string page = "OggS";
    page += char(0);
    page += char(flags);
    Put32(page, std::uint32_t(granule));
    Put32(page, std::uint32_t(granule >> 32));
    Put32(page, serial);
    Put32(page, 0); // sequence
    Put32(page, 0); // checksum
    std::string lacing;
    // A packet's length is a run of 255s closed by a smaller value: 600 bytes give 255, 255, 90,
    // and exactly 255 give 255, 0. An empty body still gets a single 0.
    size_t left = body.size();
    while (left >= 255) {
        lacing += char(255);
        left -= 255;
    }
    lacing += char(left);
    // The count is one byte, so a body may hold at most 65024 bytes.
    page += char(lacing.size());
    return page + lacing + body;
}

std::string VorbisIdHeader(std::uint8_t channels, std::uint32_t rate) {
    std::string h = "\x01vorbis";
    Put32(h, 0);
    h += char(channels);
    Put32(h, rate);
    Put32(h, 0);
    Put32(h, 128000);
    Put32(h, 0);
    // Two block sizes as powers of two, the short one in the low half: 8 is 256 samples and 11 is
    // 2048. The next byte is the framing bit that must be set.
    h += char(0xB8);
    h += char(1);
    return h;
}

// The 19-byte form for channel mapping family 0. preSkip counts samples at 48 kHz to drop from the
// start.
std::string OpusHead(std::uint8_t channels, std::uint16_t preSkip) {
    std::string h = "OpusHead";
    h += char(1);
    h += char(channels);
    Put16(h, preSkip);
    Put32(h, 48000);
    Put16(h, 0);
    h += char(0);
    return h;
}

#if MIREL_TEST_VORBISENC
std::string EncodeVorbis(double seconds, int rate, int channels) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) return {};
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    std::string out;
    ogg_page page;
    // The page only points into memory owned by the stream, so its bytes are copied before the
    // next libogg call.
    auto writePage = [&] { out.append(reinterpret_cast<char*>(page.header), size_t(page.header_len));
                           out.append(reinterpret_cast<char*>(page.body), size_t(page.body_len)); };
    ogg_packet id, comm, code;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comm, &code);
    // Vorbis wants its three headers in this order. The flush afterwards forces them out, so that
    // audio begins on a fresh page.
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comm);
    ogg_stream_packetin(&stream, &code);
    while (ogg_stream_flush(&stream, &page)) writePage();

    const long total = long(seconds * rate);
    long done = 0;
    bool eos = false, ended = false;
    while (!eos) {
        if (done < total) {
            // Feeds at most 1024 frames a turn: 0.3 seconds at 22050 Hz is 6615 frames, so six
            // full turns and one of 471.
            long n = std::min(1024L, total - done);
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = 0.5f * float(std::sin(2 * std::numbers::pi * 440 * double(done + i) / rate));
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        } else if (!ended) {
            vorbis_analysis_wrote(&dsp, 0); // marks the end of the stream
            ended = true;
        } else {
            while (ogg_stream_flush(&stream, &page)) writePage();
            // Reached only if no page carried the end mark after all input was given; it writes
            // what is left and keeps the loop from running forever.
            break;
        }
        // Takes every finished block before more input goes in. Each goes through analysis and
        // bitrate control to packets, and then to pages once enough has gathered.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage();
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // Cleared in the reverse order of set-up, since the block and the encoder state refer to info,
    // which must go last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
#else
std::string EncodeVorbis(double, int, int) { return {}; }
#endif

} // namespace engine::testing

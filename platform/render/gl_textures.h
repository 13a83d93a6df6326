#pragma once
// The GPU copies of bitmaps, one texture per bitmap for as long as the
// bitmap lives: made on first use, updated only in the rectangle that
// changed (a drawing board's stroke), deleted once the bitmap is gone. Keyed
// by the bitmap's identity token, so art of any size or source (glyphs,
// shapes, text, images, pixel textures) goes through the same cache.
//
// Each texture has a clear border of one texel around the bitmap, so
// bilinear sampling at the edges fades to clear exactly as the CPU
// rasteriser's does (it reads clear outside an image). Smaller levels are
// made only once the texture is first drawn at less than half its size
// (and again after it changed); the backend's samplers choose the filter.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/render/bitmap.h"
#include "platform/render/gl_api.h"

namespace engine {

class GlTextures {
public:
    struct Texture {
        GLuint name = 0;
        int width = 0, height = 0; // the bitmap's, without the border
    };
    struct Stats {
        std::uint64_t uploads = 0;        // whole textures made or remade
        std::uint64_t updates = 0;        // changed rectangles taken up
        std::uint64_t uploadedPixels = 0; // by both
        std::uint64_t refused = 0;        // bitmaps too large for the device
    };

    explicit GlTextures(const GlApi& gl) : gl(gl) {}
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    void SetMaxSize(int texels) { maxSize = texels; }
    // The bitmap's texture, current with its pixels; nullptr when it cannot
    // be made (logged once per bitmap). levels: it is about to be drawn
    // much smaller than it is, so its smaller levels must be current too.
    const Texture* Get(const Bitmap& bitmap, bool levels);
    // Deletes the textures whose bitmaps are gone (once a frame).
    void Sweep();
    // The context has gone with its textures: forget them without deleting.
    void Abandon() { entries.clear(); }

    int Count() const { return int(entries.size()); }
    const Stats& GetStats() const { return stats; }

private:
    struct Entry {
        Texture texture;
        std::uint64_t version = 0;
        bool levelsCurrent = false;
        bool refused = false;
    };
    bool Upload(const Bitmap& bitmap, Entry& e);
    void Update(const Bitmap& bitmap, Entry& e, const IntRect& r);

    const GlApi& gl;
    int maxSize = 2048;
    std::map<std::weak_ptr<const void>, Entry, std::owner_less<std::weak_ptr<const void>>> entries;
    Stats stats;
};

} // namespace engine

/*
 * Get compares the version stored in a bitmap's entry with the bitmap's own and, when they differ,
 * sends the whole bitmap through Upload or just the changed rectangle through Update; both end in
 * SendRect. The new version is stored only after the send succeeds. A refusal stays in the entry,
 * so that bitmap is not tried again. Uploads, updates and mipmap making leave their own texture
 * bound.
 */
#include "platform/render/gl_textures.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"

namespace engine {

namespace {
// Sends a rectangle of the bitmap to the same place inside the border.
void SendRect(const GlApi& gl, const Bitmap& b, const IntRect& r) {
    // The row length makes GL step by whole bitmap rows while taking only r: for {10, 20, 14, 23}
    // it reads 4x3 pixels from (10, 20) and writes them at texel (11, 21).
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, b.Width());
    gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, r.x0);
    gl.PixelStorei(GL_UNPACK_SKIP_ROWS, r.y0);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, r.x0 + 1, r.y0 + 1, r.Width(), r.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                     b.Pixels().data());
    // Back to the defaults: Upload sends its border from a small array, which these offsets would
    // read past.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    gl.PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}
} // namespace

GlTextures::~GlTextures() {
    for (auto& [owner, e] : entries)
        if (e.texture.name) gl.DeleteTextures(1, &e.texture.name);
}

bool GlTextures::Upload(const Bitmap& b, Entry& e) {
    const int w = b.Width(), h = b.Height();
    // The border takes two texels of each dimension, so a maxSize of 2048 admits bitmaps up to
    // 2046 a side.
    if (w > maxSize - 2 || h > maxSize - 2) {
        LogError("an image of " + std::to_string(w) + "x" + std::to_string(h) +
                 " pixels is larger than this GPU's textures (at most " + std::to_string(maxSize - 2) +
                 " a side); it is not drawn");
        e.refused = true;
        ++stats.refused;
        return false;
    }
    bool fresh = !e.texture.name || e.texture.width != w || e.texture.height != h;
    if (!e.texture.name) gl.GenTextures(1, &e.texture.name);
    gl.BindTexture(GL_TEXTURE_2D, e.texture.name);
    if (fresh) {
        // Clears errors left by earlier calls, so that the check below answers for this allocation
        // alone.
        while (gl.GetError() != GL_NO_ERROR) {
        }
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w + 2, h + 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (gl.GetError() != GL_NO_ERROR) {
            LogError("an image of " + std::to_string(w) + "x" + std::to_string(h) +
                     " pixels does not fit in the GPU's memory; it is not drawn");
            gl.DeleteTextures(1, &e.texture.name);
            e.texture = {};
            e.refused = true;
            ++stats.refused;
            return false;
        }
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The clear border, once: rows above and below, columns left and right.
        std::vector<std::uint32_t> clear(size_t(std::max(w, h) + 2), 0);
        // A 100x50 bitmap gets a 102x52 texture: its border is rows 0 and 51 and columns 0 and
        // 101, and the 102 zeros are enough for any of the four strips.
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w + 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, h + 1, w + 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 1, 1, h, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, w + 1, 1, 1, h, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
        e.texture.width = w;
        e.texture.height = h;
    }
    SendRect(gl, b, {0, 0, w, h});
    ++stats.uploads;
    stats.uploadedPixels += std::uint64_t(w) * std::uint64_t(h);
    return true;
}

void GlTextures::Update(const Bitmap& b, Entry& e, const IntRect& r) {
    gl.BindTexture(GL_TEXTURE_2D, e.texture.name);
    SendRect(gl, b, r);
    ++stats.updates;
    stats.uploadedPixels += std::uint64_t(r.Width()) * std::uint64_t(r.Height());
}

const GlTextures::Texture* GlTextures::Get(const Bitmap& b, bool levels) {
    if (b.Empty()) return nullptr;
    // The weak key does not keep the bitmap alive, and ordering by owner still works once it has
    // expired. Map nodes stay put, so the pointer returned below holds until Sweep or Abandon
    // drops the entry.
    Entry& e = entries[b.Identity()];
    if (e.refused) return nullptr;
    if (e.version != b.Version()) {
        const IntRect all{0, 0, b.Width(), b.Height()};
        IntRect changed = b.ChangedSince(e.version);
        // A partial send needs existing storage of the same size; anything else goes through
        // Upload.
        bool whole = !e.texture.name || changed == all || e.texture.width != b.Width() || e.texture.height != b.Height();
        if (whole) {
            if (!Upload(b, e)) return nullptr;
        } else {
            Update(b, e, changed);
        }
        e.version = b.Version();
        // The send reached only level 0; the smaller levels wait for a draw that asks for them, so
        // several updates in between cost one GenerateMipmap.
        e.levelsCurrent = false;
        b.SettleChanges();
    }
    if (levels && !e.levelsCurrent) {
        gl.BindTexture(GL_TEXTURE_2D, e.texture.name);
        gl.GenerateMipmap(GL_TEXTURE_2D);
        e.levelsCurrent = true;
    }
    return &e.texture;
}

void GlTextures::Sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->first.expired()) {
            if (it->second.texture.name) gl.DeleteTextures(1, &it->second.texture.name);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine

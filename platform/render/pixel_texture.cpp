/*
 * Keeps two copies of an image: straight-alpha pixels that callers edit, with rows going up, and a
 * premultiplied bitmap for drawing, with rows going down. Edits touch only the first copy and grow
 * one pending rectangle through MarkChanged. DrawBitmap converts that rectangle into the second
 * copy and empties it, so repeated draws without edits cost nothing. Code that writes to pixels
 * directly has to mark the change, or the bitmap keeps showing the old content.
 */
#include "platform/render/pixel_texture.h"

#include <algorithm>

#include "platform/core/file_source.h"
#include "platform/core/log.h"
#include "platform/render/image_decode.h"

namespace engine {

namespace {
int ClampSize(int v, const char* what) {
    if (v >= 1 && v <= PixelTexture::kMaxSize) return v;
    LogError(std::string("texture ") + what + " " + std::to_string(v) + " is outside 1.." +
             std::to_string(PixelTexture::kMaxSize) + "; clamped");
    return std::clamp(v, 1, PixelTexture::kMaxSize);
}
} // namespace

// The members are initialised in the order they are declared, so width and height are already
// clamped when they size the pixels and the bitmap. Marking everything makes the first DrawBitmap
// fill the bitmap.
PixelTexture::PixelTexture(int w, int h, Color32 fill)
    : width(ClampSize(w, "width")), height(ClampSize(h, "height")),
      pixels(size_t(width) * size_t(height), fill), bitmap(width, height) {
    MarkAllChanged();
}

std::shared_ptr<PixelTexture> PixelTexture::Create(int w, int h, Color fill) {
    return std::make_shared<PixelTexture>(w, h, ToColor32(fill));
}

std::shared_ptr<PixelTexture> PixelTexture::Decode(const std::string& bytes, std::string& error) {
    DecodedImage img;
    if (!DecodeImage(bytes, img, error)) return nullptr;
    // Refused before the texture is made: the constructor would clamp the size, and the copy
    // below, which uses the image's own size, would run past the pixels.
    if (img.width > kMaxSize || img.height > kMaxSize) {
        error = "image is " + std::to_string(img.width) + "x" + std::to_string(img.height) + ", larger than " +
                std::to_string(kMaxSize);
        return nullptr;
    }
    auto tex = std::make_shared<PixelTexture>(img.width, img.height);
    // Decoded rows go down; ours go up.
    for (int y = 0; y < img.height; ++y)
        std::copy_n(img.pixels.begin() + ptrdiff_t(y) * img.width, img.width,
                    tex->pixels.begin() + ptrdiff_t(img.height - 1 - y) * img.width);
    tex->MarkAllChanged();
    return tex;
}

std::shared_ptr<PixelTexture> PixelTexture::Load(const FileSource& source, const std::string& path) {
    std::string bytes, error;
    if (!source.Read(path, bytes, error)) {
        LogError("texture " + path + " cannot be read: " + error);
        return nullptr;
    }
    // Decode only reports its error, so the log line is written here, where the path is known.
    auto tex = Decode(bytes, error);
    if (!tex) LogError("texture " + path + " cannot be decoded: " + error);
    return tex;
}

void PixelTexture::Fill(Color32 c) {
    std::fill(pixels.begin(), pixels.end(), c);
    MarkAllChanged();
}

Color32 PixelTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

void PixelTexture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[size_t(y) * size_t(width) + size_t(x)] = c;
    MarkChanged(x, y, 1, 1);
}

std::vector<Color32> PixelTexture::ReadBlock(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) return {};
    std::vector<Color32> out(size_t(w) * size_t(h));
    // Only the overlap with the texture is copied; the rest of the block keeps its initial value.
    // For x = -1 and w = 3, texture columns 0 and 1 land in block columns 1 and 2.
    int fromX = std::max(x, 0), toX = std::min(x + w, width);
    for (int row = std::max(y, 0); row < std::min(y + h, height); ++row)
        for (int col = fromX; col < toX; ++col)
            out[size_t(row - y) * size_t(w) + size_t(col - x)] = pixels[size_t(row) * size_t(width) + size_t(col)];
    return out;
}

bool PixelTexture::WriteBlock(int x, int y, int w, int h, const std::vector<Color32>& block) {
    // An empty block with a zero side passes this check and returns true below without marking
    // anything, as does a block wholly outside.
    if (w < 0 || h < 0 || block.size() != size_t(w) * size_t(h)) {
        LogError("texture block of " + std::to_string(w) + "x" + std::to_string(h) + " given " +
                 std::to_string(block.size()) + " pixels; not written");
        return false;
    }
    int fromX = std::max(x, 0), toX = std::min(x + w, width);
    int fromY = std::max(y, 0), toY = std::min(y + h, height);
    if (fromX >= toX || fromY >= toY) return true;
    // fromX - x skips the part of each block row left of the texture: for x = -2 and w = 5 it
    // skips 2 pixels and copies 3.
    for (int row = fromY; row < toY; ++row)
        std::copy_n(block.begin() + ptrdiff_t(row - y) * w + (fromX - x), toX - fromX,
                    pixels.begin() + ptrdiff_t(row) * width + fromX);
    MarkChanged(fromX, fromY, toX - fromX, toY - fromY);
    return true;
}

bool PixelTexture::CopyFrom(const PixelTexture& other) {
    if (other.width != width || other.height != height) {
        LogError("texture copy from " + std::to_string(other.width) + "x" + std::to_string(other.height) + " into " +
                 std::to_string(width) + "x" + std::to_string(height) + " refused: sizes differ");
        return false;
    }
    // Copying a texture onto itself needs no assignment but still marks everything.
    if (&other != this) pixels = other.pixels;
    MarkAllChanged();
    return true;
}

void PixelTexture::MarkChanged(int x, int y, int w, int h) {
    // Clipping first keeps the pending rectangle inside the texture, which DrawBitmap relies on
    // for its unchecked row access.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + std::max(w, 0), width), y1 = std::min(y + std::max(h, 0), height);
    if (x0 >= x1 || y0 >= y1) return;
    // Testing x alone is enough, because a rectangle empty in either direction was turned away
    // above.
    if (dirtyX1 <= dirtyX0) {
        dirtyX0 = x0; dirtyY0 = y0; dirtyX1 = x1; dirtyY1 = y1;
        return;
    }
    // There is one rectangle, not a list, so far-apart edits take in all between them: marking
    // pixels (0, 0) and (99, 99) makes 10000 pixels pending.
    dirtyX0 = std::min(dirtyX0, x0); dirtyY0 = std::min(dirtyY0, y0);
    dirtyX1 = std::max(dirtyX1, x1); dirtyY1 = std::max(dirtyY1, y1);
}

const Bitmap& PixelTexture::DrawBitmap() {
    if (dirtyX1 > dirtyX0) {
        for (int y = dirtyY0; y < dirtyY1; ++y) {
            const Color32* src = pixels.data() + size_t(y) * size_t(width);
            // Texture row 0 is the bottom one: in a texture 100 high it goes to bitmap row 99.
            std::uint32_t* dst = bitmap.Row(height - 1 - y);
            for (int x = dirtyX0; x < dirtyX1; ++x) {
                // Opaque and clear pixels (most of a painted board) need no multiply.
                const Color32 c = src[x];
                // The shortcuts have to give the layout PackPremultiplied gives, red in the low
                // byte and alpha in the high one. Full alpha leaves the colour as it is, and zero
                // alpha makes the whole pixel 0.
                dst[x] = c.a == 255 ? (c.r | (c.g << 8) | (c.b << 16) | 0xFF000000u) : c.a == 0 ? 0 : PackPremultiplied(c);
            }
        }
        uploadedPixels += std::uint64_t(dirtyX1 - dirtyX0) * std::uint64_t(dirtyY1 - dirtyY0);
        // Rows go down in the bitmap: the same rectangle, turned over.
        bitmap.MarkChanged({dirtyX0, height - dirtyY1, dirtyX1, height - dirtyY0});
        // Cleared last, as the lines above still read the rectangle; all zeros counts as empty.
        dirtyX0 = dirtyY0 = dirtyX1 = dirtyY1 = 0;
    }
    return bitmap;
}

} // namespace engine

#pragma once
// A texture the game reads and writes pixel by pixel (the drawing board, its
// cover and stamps): RGBA8, straight alpha, origin at the lower left with
// rows going up, as world y goes up. Every write marks the rectangle it
// touched; the renderer uploads only that rectangle before it next draws the
// texture. Use it as a sprite through Sprite::FromTexture (100 px per unit).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/color32.h"

namespace engine {

class FileSource;

class PixelTexture {
public:
    static constexpr int kMaxSize = 8192;

    // Sizes outside 1..kMaxSize are clamped, with an error logged.
    PixelTexture(int width, int height, Color32 fill = {});
    static std::shared_ptr<PixelTexture> Create(int width, int height, Color fill = Color::Clear());
    // Decodes a PNG (or another format SDL_image reads) from the content;
    // nullptr with a logged line when it is missing or broken.
    static std::shared_ptr<PixelTexture> Load(const FileSource& source, const std::string& path);
    static std::shared_ptr<PixelTexture> Decode(const std::string& bytes, std::string& error);

    int Width() const { return width; }
    int Height() const { return height; }

    void Fill(Color32 c);
    void Fill(const Color& c) { Fill(ToColor32(c)); }
    // Outside the texture: GetPixel reads clear, SetPixel does nothing.
    Color32 GetPixel(int x, int y) const;
    Color GetPixelColor(int x, int y) const { return ToColor(GetPixel(x, y)); }
    void SetPixel(int x, int y, Color32 c);
    void SetPixel(int x, int y, const Color& c) { SetPixel(x, y, ToColor32(c)); }
    // A w x h block with its lower-left corner at (x, y), rows going up. The
    // part outside the texture reads as clear and is not written; a write
    // whose pixel count is not w*h is refused (false, logged).
    std::vector<Color32> ReadBlock(int x, int y, int w, int h) const;
    bool WriteBlock(int x, int y, int w, int h, const std::vector<Color32>& block);
    // Copies every pixel of a texture of the same size (false, logged, otherwise).
    bool CopyFrom(const PixelTexture& other);

    // All pixels, rows going up. Writing through MutablePixels needs a
    // MarkChanged of what was written.
    const std::vector<Color32>& Pixels() const { return pixels; }
    std::vector<Color32>& MutablePixels() { return pixels; }
    void MarkChanged(int x, int y, int w, int h);
    void MarkAllChanged() { MarkChanged(0, 0, width, height); }

    // ---- for the renderer
    // The drawable copy, after uploading what changed since the last call.
    const Bitmap& DrawBitmap();
    bool HasPendingChanges() const { return dirtyX1 > dirtyX0; }
    // Pixels converted by the uploads so far (lets tests see that only a changed rectangle goes up).
    std::uint64_t UploadedPixelCount() const { return uploadedPixels; }

private:
    int width, height;
    std::vector<Color32> pixels;
    Bitmap bitmap; // premultiplied, rows from the top
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0; // pending rectangle, empty when x1 <= x0
    std::uint64_t uploadedPixels = 0;
};

} // namespace engine

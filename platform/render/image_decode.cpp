/*
 * Converts between SDL surfaces, straight-alpha pixels and premultiplied bitmaps. Loading goes
 * from encoded bytes to an SDL surface, then through ReadSurface to a DecodedImage, which
 * BitmapFromImage can turn into a drawable bitmap; SavePng runs the other way. Failures return
 * false with a message in error, and the surfaces made here are freed here.
 */
#include "platform/render/image_decode.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace engine {

bool ReadSurface(SDL_Surface* surface, DecodedImage& out, std::string& error) {
    // RGBA32 means the bytes lie in memory as r, g, b, a on any machine, so the loop can index
    // them directly. The caller keeps ownership of the surface passed in; only the converted copy
    // is freed here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = std::string("cannot convert pixels: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, not by 4 * width, as SDL may pad the end of a row.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + ptrdiff_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = {row[4 * x], row[4 * x + 1], row[4 * x + 2],
                                                                      row[4 * x + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool DecodeImage(const std::string& bytes, DecodedImage& out, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    // SDL reads straight from the string's memory without copying it, so bytes must stay alive
    // until the load is done. The 1 passed to IMG_Load_RW makes it close rw, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        error = std::string("not a readable image: ") + IMG_GetError();
        return false;
    }
    bool ok = ReadSurface(surface, out, error);
    SDL_FreeSurface(surface);
    return ok;
}

Bitmap BitmapFromImage(const DecodedImage& img) {
    Bitmap b(img.width, img.height);
    // Both sides hold their rows from the top, so one running index serves for both.
    for (size_t i = 0; i < img.pixels.size(); ++i) b.Pixels()[i] = PackPremultiplied(img.pixels[i]);
    return b;
}

bool BitmapFromSurface(SDL_Surface* surface, Bitmap& out, std::string& error) {
    DecodedImage img;
    // On failure out keeps its old content, as it is assigned only after the conversion succeeds.
    if (!surface || !ReadSurface(surface, img, error)) {
        if (!surface) error = "no surface";
        return false;
    }
    out = BitmapFromImage(img);
    return true;
}

bool SavePng(const Bitmap& bitmap, const std::string& path, std::string& error) {
    if (bitmap.Empty()) {
        error = "nothing to save: the frame is empty";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, bitmap.Width(), bitmap.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch;
        const std::uint32_t* src = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // PNG stores straight alpha, so the premultiplied colour is divided back out before it
            // is written.
            Color32 c = UnpackPremultiplied(src[x]);
            row[4 * x] = c.r; row[4 * x + 1] = c.g; row[4 * x + 2] = c.b; row[4 * x + 3] = c.a;
        }
    }
    SDL_UnlockSurface(s);
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    // The message is taken before the surface is freed, while it still belongs to the failed save.
    if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine

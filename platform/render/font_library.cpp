#include "platform/render/font_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/render/image_decode.h"

namespace engine {

namespace {
// MIREL_FONT_DIR points at another folder holding the same two files (a
// phone's bundle, say); the Debian font packages are the default.
std::string FontPath(const char* envFile, const char* debianPath) {
    if (const char* dir = std::getenv("MIREL_FONT_DIR"); dir && *dir) return std::string(dir) + "/" + envFile;
    return debianPath;
}

int CountLines(const std::string& s) { return 1 + int(std::count(s.begin(), s.end(), '\n')); }

// SDL_ttf hands colour glyphs over with FreeType's premultiplied pixels
// although its surfaces are straight alpha; multiplying again would darken
// every soft edge. No channel above alpha anywhere means premultiplied.
Bitmap BitmapFromColorGlyph(const DecodedImage& img) {
    bool premultiplied = std::all_of(img.pixels.begin(), img.pixels.end(),
                                     [](Color32 c) { return c.r <= c.a && c.g <= c.a && c.b <= c.a; });
    if (!premultiplied) return BitmapFromImage(img);
    Bitmap b(img.width, img.height);
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        Color32 c = img.pixels[i];
        b.Pixels()[i] = c.r | (unsigned(c.g) << 8) | (unsigned(c.b) << 16) | (unsigned(c.a) << 24);
    }
    return b;
}
} // namespace

std::string FontLibrary::EmojiFontPath() {
    return FontPath("NotoColorEmoji.ttf", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
}
std::string FontLibrary::TextFontPath() {
    return FontPath("DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    if (emoji) TTF_CloseFont(emoji);
    if (text) TTF_CloseFont(text);
    if (ttfReady) TTF_Quit(); // counted by SDL_ttf: other users keep it open
}

bool FontLibrary::Init() {
    if (triedInit) return ttfReady;
    triedInit = true;
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) LogError(std::string("fonts unavailable, nothing will show text or emoji: ") + TTF_GetError());
    return ttfReady;
}

Bitmap FontLibrary::RenderEmoji(const std::string& glyph) {
    if (glyph.empty() || !Init() || emojiMissing) return {};
    if (!emoji) {
        emoji = TTF_OpenFont(EmojiFontPath().c_str(), kEmojiStrike);
        if (!emoji) {
            emojiMissing = true;
            LogError("emoji font " + EmojiFontPath() + " cannot be opened (" + TTF_GetError() + "); emoji are not drawn");
            return {};
        }
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(emoji, glyph.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        LogWarning("emoji \"" + glyph + "\" cannot be drawn: " + TTF_GetError());
        return {};
    }
    // A single glyph comes a few pixels wider than high (side bearings); keep
    // the centred square so an emoji's box is its height both ways.
    SDL_Rect crop{0, 0, s->w, s->h};
    if (s->w > s->h && s->w <= s->h + s->h / 4) {
        crop.x = (s->w - s->h) / 2;
        crop.w = s->h;
    }
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, crop.w, crop.h, 32, SDL_PIXELFORMAT_ARGB8888);
    Bitmap out;
    std::string error;
    if (square) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, &crop, square, nullptr);
        DecodedImage img;
        if (!ReadSurface(square, img, error)) LogWarning("emoji \"" + glyph + "\": " + error);
        else out = BitmapFromColorGlyph(img);
        SDL_FreeSurface(square);
    }
    SDL_FreeSurface(s);
    bool anyInk = std::any_of(out.Pixels().begin(), out.Pixels().end(), [](std::uint32_t p) { return p >> 24; });
    if (!anyInk) {
        LogWarning("emoji \"" + glyph + "\" is not in the emoji font; nothing is drawn");
        return {};
    }
    return out;
}

TTF_Font* FontLibrary::TextFont(int pixelSize) {
    if (!Init() || textMissing) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 1024);
    if (!text) {
        text = TTF_OpenFont(TextFontPath().c_str(), pixelSize);
        if (!text) {
            textMissing = true;
            LogError("text font " + TextFontPath() + " cannot be opened (" + TTF_GetError() + "); text is not drawn");
            return nullptr;
        }
        textSize = pixelSize;
    } else if (textSize != pixelSize) {
        TTF_SetFontSize(text, pixelSize);
        textSize = pixelSize;
    }
    return text;
}

Bitmap FontLibrary::RenderText(const std::string& str, int pixelSize, int wrapPixels, TextAlign align) {
    if (str.empty()) return {};
    TTF_Font* font = TextFont(pixelSize);
    if (!font) return {};
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color white{255, 255, 255, 255};
    // The wrapped renderer also breaks at "\n"; a single line goes the plain way.
    SDL_Surface* s = (wrapPixels > 0 || CountLines(str) > 1)
                         ? TTF_RenderUTF8_Blended_Wrapped(font, str.c_str(), white, Uint32(std::max(wrapPixels, 0)))
                         : TTF_RenderUTF8_Blended(font, str.c_str(), white);
    if (!s) {
        LogWarning("text \"" + str + "\" cannot be drawn: " + TTF_GetError());
        return {};
    }
    Bitmap out;
    std::string error;
    if (!BitmapFromSurface(s, out, error)) LogWarning("text \"" + str + "\": " + error);
    SDL_FreeSurface(s);
    return out;
}

bool FontLibrary::MeasureText(const std::string& str, int pixelSize, int wrapPixels, int& width, int& height) {
    width = height = 0;
    if (str.empty()) return true;
    TTF_Font* font = TextFont(pixelSize);
    if (!font) return false;
    if (wrapPixels > 0 || CountLines(str) > 1) {
        // SDL_ttf has no wrapped measure; drawing is the sure way and happens rarely.
        Bitmap b = RenderText(str, pixelSize, wrapPixels, TextAlign::Left);
        width = b.Width();
        height = b.Height();
        return true;
    }
    return TTF_SizeUTF8(font, str.c_str(), &width, &height) == 0;
}

} // namespace engine

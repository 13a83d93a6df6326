#pragma once
// Glyphs and text through SDL_ttf: emoji from Noto Color Emoji (a colour
// bitmap font with one strike, 109 pt, drawn at that size and scaled), text
// in DejaVu Sans Bold at the pixel size it is shown at. Fonts open on first
// use; a missing font logs one line and draws nothing. Main thread only.
#include <string>

#include "platform/render/bitmap.h"
#include "platform/render/sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    static constexpr int kEmojiStrike = 109;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A square-ish colour bitmap of the glyph (one line of the emoji font,
    // 128 px high); empty when the fonts are missing or the text is empty.
    Bitmap RenderEmoji(const std::string& glyph);
    // White text (tinted when drawn) at pixelSize, wrapped at wrapPixels (0:
    // only at "\n"), lines aligned by align.
    Bitmap RenderText(const std::string& text, int pixelSize, int wrapPixels, TextAlign align);
    // The size RenderText would give, without drawing.
    bool MeasureText(const std::string& text, int pixelSize, int wrapPixels, int& width, int& height);

    static std::string EmojiFontPath();
    static std::string TextFontPath();

private:
    bool Init();
    TTF_Font* TextFont(int pixelSize);

    bool triedInit = false, ttfReady = false;
    TTF_Font* emoji = nullptr;
    TTF_Font* text = nullptr;
    bool emojiMissing = false, textMissing = false;
    int textSize = 0;
};

} // namespace engine

#pragma once
// Whether an emoji's vector picture shows what the emoji font's glyph
// shows. The package's designs are mostly the font's own, but some are older
// ones (a quarter rainbow where the font has a full arc): swapped in at
// large sizes those would change the picture, so they keep the glyph.
#include <string>

#include "platform/render/font_library.h"

namespace packer {

class PictureCheck {
public:
    // The pack's acceptPicture: the picture drawn at the glyph's own size
    // against the glyph. Where the font has no glyph there is nothing to
    // differ from: accepted.
    bool Accept(const std::string& name, const std::string& svg, std::string& why);

    // How far apart: the mean difference per channel (0..255) and the share
    // of pixels whose colour moved by more than a quarter of the range.
    struct Difference {
        double mean = 0;
        double farShare = 0;
    };
    // The same design drawn twice differs by about 1 per channel and on a
    // pixel in a thousand (anti-aliasing); redesigns by 9 and more and on
    // one pixel in twenty and more.
    static constexpr double kMostMean = 4, kMostFarShare = 0.02;

private:
    engine::FontLibrary fonts;
};

// The UTF-8 text of an emoji name ("2600" -> "☀"); empty when it is not one.
std::string TextOfEmojiName(const std::string& name);

} // namespace packer

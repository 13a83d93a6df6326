#pragma once
// Draws SVG documents into bitmaps with librsvg: the emoji's vector
// pictures at the pixel size they are shown at. Any thread; each call
// parses its own document.
#include <string>

#include "platform/render/bitmap.h"

namespace engine {

// The document scaled to fit a width x height bitmap (keeping its aspect,
// centred), into `into` at (x, y). False with error set when the document
// is not SVG librsvg can draw; `into` is then left as it was.
bool DrawSvgInto(const std::string& svg, Bitmap& into, int x, int y, int width, int height, std::string& error);

} // namespace engine

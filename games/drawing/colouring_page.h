#pragma once
// Turns a coloured picture into the page a child colours: the picture's
// shape in paper colour, with lines along its outline and along the strong
// colour edges inside it (an eye, a wing, a window), as in a colouring book.
// Where the picture is see-through the page is too, so brushes (which only
// paint where the page shows) stay inside the shape. Plain code over pixel
// buffers (rows going up); the result has the picture's size.
#include <vector>

#include "games/drawing/board_pixels.h"

namespace drawing {

struct PageStyle {
    Color32 paper{255, 255, 255, 255};
    Color32 line{0x23, 0x30, 0x6E, 255};
    int outlineWidth = 6;  // pixels, inside the shape's edge
    int innerWidth = 1;    // pixels each side of an inner edge
    int edgeStrength = 120;// brightness change (Sobel, 0..1020) that makes an inner line
};

std::vector<Color32> ColouringPage(ConstPixelSpan picture, const PageStyle& style = {});

} // namespace drawing

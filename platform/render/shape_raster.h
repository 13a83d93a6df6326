#pragma once
// Shapes to anti-aliased bitmaps: rectangles, rounded rectangles, ellipses
// and polygons with fill, inner outline and linear gradient, measured by
// signed distance so every edge is smooth at any size. Done once per shape
// and size; the art cache keeps the result.
#include "platform/render/bitmap.h"
#include "platform/render/sprite.h"

namespace engine {

// Transparent pixels left around every shape, so edges blend into nothing
// when the bitmap is scaled or turned.
constexpr int kShapePadding = 2;

struct ShapeBitmap {
    Bitmap bitmap;
    Rect localRect; // the bitmap's extent in sprite units (padding included), y up
};

// The shape's box in sprite units around its origin (polygons: their points'
// bounds, scaled to size when one is given).
Rect ShapeBounds(const Sprite& shape);

// Rasterises at pixelsPerUnit; the bitmap is limited to maxSide pixels a side.
ShapeBitmap RasterizeShape(const Sprite& shape, float pixelsPerUnit, int maxSide = 4096);

} // namespace engine

/*
 * Parses an SVG document, renders it onto a temporary cairo surface and copies the pixels into a
 * region of a bitmap. The target is written only after parsing, rendering and the surface status
 * have all succeeded, which is what leaves it untouched on failure. The copy replaces the region's
 * pixels, clear ones included, with no blending.
 */
#include "platform/render/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstring>

namespace engine {

bool DrawSvgInto(const std::string& svg, Bitmap& into, int x, int y, int width, int height, std::string& error) {
    // The copy loop does no bounds checks of its own and relies on this one for every row and
    // column.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > into.Width() || y + height > into.Height()) {
        error = "no room to draw into";
        return false;
    }
    // GLib wants the error pointer null before a call that may set it; it is still null at the
    // render call, since a failed parse returns early.
    GError* gerror = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), gsize(svg.size()), &gerror);
    if (!handle) {
        error = gerror ? gerror->message : "not an SVG document";
        if (gerror) g_error_free(gerror);
        return false;
    }
    // Cairo reports failure through the surface's status rather than a null pointer, so no check
    // is needed here; the status is read after rendering.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(width), double(height)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    if (!ok) {
        error = gerror ? gerror->message : "cannot be drawn";
        if (gerror) g_error_free(gerror);
    }
    // The surface holds its own reference and outlives the context, so its pixels can still be
    // read below.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (ok && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(surface));
        ok = false;
    }
    if (ok) {
        // Cairo requires a flush before its pixels are read directly, so that pending drawing
        // reaches memory.
        cairo_surface_flush(surface);
        // Cairo's pixels are premultiplied 0xAARRGGBB words; bitmaps keep R in the low byte.
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows are stepped by cairo's stride in bytes, which may be larger than width * 4.
        const int stride = cairo_image_surface_get_stride(surface);
        for (int row = 0; row < height; ++row) {
            const std::uint32_t* src = reinterpret_cast<const std::uint32_t*>(data + size_t(row) * size_t(stride));
            std::uint32_t* dst = into.Row(y + row) + x;
            for (int col = 0; col < width; ++col) {
                std::uint32_t p = src[col];
                // Alpha and green stay put while red and blue trade places: 0xFF102030 becomes
                // 0xFF302010.
                dst[col] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            }
        }
        // The right and bottom edges are given as one past the last pixel written.
        into.MarkChanged({x, y, x + width, y + height});
    }
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace engine

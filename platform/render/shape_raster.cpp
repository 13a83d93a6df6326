/*
 * Paints a shape by measuring, at the centre of every pixel, the signed distance to the shape's
 * edge and turning that distance into coverage. The box and the scale are settled first, because
 * the bitmap's size, its place in sprite units and the later distances all rest on them. Distances
 * are in sprite units with y up and become pixels when multiplied by ppu. Colours are multiplied
 * by alpha before they are mixed, and stay so when packed.
 */
#include "platform/render/shape_raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Signed distance to a box of half size (hx, hy) with round corners of radius r.
float BoxDistance(Vec2 p, float hx, float hy, float r) {
    // Offsets from the centres of the round corners. With half size (2, 1) and r 0.5, p = (3, 0)
    // gives qx 1.5 and qy -0.5, so the result is 1.5 + 0 - 0.5 = 1. When both are negative, the
    // larger one decides.
    float qx = std::fabs(p.x) - (hx - r), qy = std::fabs(p.y) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Close signed distance to an ellipse of radii (a, b) (exact on the axes,
// good to a fraction of a pixel near the edge, which is all anti-aliasing needs).
float EllipseDistance(Vec2 p, float a, float b) {
    if (a <= 0 || b <= 0) return 1e9f;
    float k0 = std::sqrt((p.x / a) * (p.x / a) + (p.y / b) * (p.y / b));
    float k1 = std::sqrt((p.x / (a * a)) * (p.x / (a * a)) + (p.y / (b * b)) * (p.y / (b * b)));
    // At the centre the quotient would be 0 / 0; the nearest edge there is the shorter radius
    // away.
    if (k1 < 1e-12f) return -std::min(a, b);
    return k0 * (k0 - 1.0f) / k1;
}

// Signed distance to a simple polygon (negative inside, by crossing count).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    size_t n = v.size();
    Vec2 d0 = p - v[0];
    float best = d0.x * d0.x + d0.y * d0.y;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float len2 = e.x * e.x + e.y * e.y;
        // Clamping keeps the nearest point on the edge; a repeated corner has no length and counts
        // as a single point.
        float t = len2 > 0 ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.0f, 1.0f) : 0.0f;
        Vec2 b = w - e * t;
        best = std::min(best, b.x * b.x + b.y * b.y);
        // Level edges fail the first test, which also keeps the division below from a zero height.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    float dist = std::sqrt(best);
    return inside ? -dist : dist;
}

struct Premul { float r, g, b, a; };
Premul ToPremul(const Color& c) {
    float a = Clamp01(c.a);
    return {Clamp01(c.r) * a, Clamp01(c.g) * a, Clamp01(c.b) * a, a};
}

std::uint32_t Pack(const Premul& p) {
    auto byte = [](float v) { return unsigned(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    unsigned a = byte(p.a);
    auto ch = [&](float v) { return std::min(byte(v), a); }; // keep colour <= alpha
    return ch(p.r) | (ch(p.g) << 8) | (ch(p.b) << 16) | (a << 24);
}

// Polygon points scaled so their bounds have the sprite's size (when given).
std::vector<Vec2> PolygonPoints(const Sprite& s, Rect& bounds) {
    std::vector<Vec2> pts = s.points;
    if (pts.empty()) { bounds = {}; return pts; }
    float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (Vec2 p : pts) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    // Scaling is about the origin, not the box's centre: x from -1 to 3 at size 2 becomes -0.5 to
    // 1.5.
    float sx = (s.size.x > 0 && maxX > minX) ? s.size.x / (maxX - minX) : 1.0f;
    float sy = (s.size.y > 0 && maxY > minY) ? s.size.y / (maxY - minY) : 1.0f;
    for (Vec2& p : pts) p = {p.x * sx, p.y * sy};
    bounds = {minX * sx, minY * sy, (maxX - minX) * sx, (maxY - minY) * sy};
    return pts;
}

} // namespace

Rect ShapeBounds(const Sprite& s) {
    if (s.shape == ShapeKind::Polygon) {
        Rect r;
        PolygonPoints(s, r);
        return r;
    }
    float w = s.size.x > 0 ? s.size.x : 1.0f, h = s.size.y > 0 ? s.size.y : 1.0f;
    return {-w / 2, -h / 2, w, h};
}

ShapeBitmap RasterizeShape(const Sprite& s, float ppu, int maxSide) {
    ShapeBitmap out;
    Rect box;
    std::vector<Vec2> pts = PolygonPoints(s, box);
    if (s.shape != ShapeKind::Polygon) box = ShapeBounds(s);
    bool polygonOk = pts.size() >= 3;
    // Negated so that NaN is caught too.
    if (!(ppu > 0) || !std::isfinite(ppu)) ppu = 1;
    // Never larger than maxSide a side (padding included).
    float longest = std::max(box.w, box.h);
    if (longest * ppu > float(maxSide - 2 * kShapePadding)) ppu = float(maxSide - 2 * kShapePadding) / longest;
    int w = std::max(1, int(std::ceil(box.w * ppu))) + 2 * kShapePadding;
    int h = std::max(1, int(std::ceil(box.h * ppu))) + 2 * kShapePadding;
    out.bitmap = Bitmap(w, h);
    // The bitmap is centred on the box's centre.
    Vec2 center = box.Center();
    // Taken from whole pixels, not from the box, so a pixel stays 1 / ppu wide: width 1.03 at ppu
    // 10 makes 11 + 4 pixels, or 1.5 units.
    float halfW = float(w) / (2 * ppu), halfH = float(h) / (2 * ppu);
    out.localRect = {center.x - halfW, center.y - halfH, 2 * halfW, 2 * halfH};
    if (s.shape == ShapeKind::Polygon && !polygonOk) return out;

    float hx = box.w / 2, hy = box.h / 2;
    float radius = std::clamp(s.cornerRadius, 0.0f, std::min(hx, hy));
    // An invisible outline counts as none, or its ring would cut into the fill.
    float outline = (s.outlineWidth > 0 && s.outline.a > 0) ? s.outlineWidth : 0.0f;
    Premul fill = ToPremul(s.fill), from = ToPremul(s.gradientFrom), to = ToPremul(s.gradientTo),
           line = ToPremul(s.outline);
    float angle = s.gradientAngle * kDegToRad;
    Vec2 dir{std::sin(angle), std::cos(angle)}; // 0: up, 90: right
    // The box's reach from its centre along the gradient, so t runs from 0 to 1 between opposite
    // edges or corners.
    float extent = std::fabs(hx * dir.x) + std::fabs(hy * dir.y);

    for (int j = 0; j < h; ++j) {
        std::uint32_t* row = out.bitmap.Row(j);
        float ly = out.localRect.y + out.localRect.h - (float(j) + 0.5f) / ppu;
        for (int i = 0; i < w; ++i) {
            Vec2 p{out.localRect.x + (float(i) + 0.5f) / ppu, ly};
            Vec2 q = p - center;
            float d;
            switch (s.shape) {
            case ShapeKind::Rectangle: d = BoxDistance(q, hx, hy, 0); break;
            case ShapeKind::RoundedRectangle: d = BoxDistance(q, hx, hy, radius); break;
            case ShapeKind::Ellipse: d = EllipseDistance(q, hx, hy); break;
            default: d = PolygonDistance(p, pts); break;
            }
            // The edge is softened over one pixel: d 0 gives 0.5, a quarter pixel outside 0.25,
            // half a pixel inside 1.
            float cover = std::clamp(0.5f - d * ppu, 0.0f, 1.0f);
            if (cover <= 0) continue;
            Premul body = fill;
            if (s.gradient) {
                float t = extent > 0 ? Clamp01(((q.x * dir.x + q.y * dir.y) / extent + 1) * 0.5f) : 0.5f;
                body = {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
            }
            // Coverage of the same shape shrunk by the outline width. At ppu 100 with outline
            // 0.05, d -0.02 gives cover 1 and inner 0, all ring; d -0.05 gives half of each.
            float inner = outline > 0 ? std::clamp(0.5f - (d + outline) * ppu, 0.0f, 1.0f) : cover;
            float ring = std::max(cover - inner, 0.0f);
            Premul px{body.r * inner + line.r * ring, body.g * inner + line.g * ring, body.b * inner + line.b * ring,
                      body.a * inner + line.a * ring};
            row[i] = Pack(px);
        }
    }
    return out;
}

} // namespace engine

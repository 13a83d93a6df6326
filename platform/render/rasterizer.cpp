/*
 * Draws a list of fills and textured quads into a premultiplied bitmap in software. Draw paints
 * the fills, has Prepare turn each command into an inverse map, a pixel rectangle and mask levels,
 * and then lets the pool work through horizontal bands of the target. DrawRow finds the pixels of
 * one row that fall inside the crop and walks the image in 16.16 fixed point, with PlainSpan for
 * the common case and a slower loop for masks and radial fills. Blending relies on premultiplied
 * pixels, where no channel exceeds alpha.
 */
#include "platform/render/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Picks two channels that have eight spare bits above each, so one 32-bit multiply handles both
// without one spilling into the other.
constexpr std::uint32_t kLanes = 0x00FF00FF;

// p * k / 255 on all four channels (k in 0..255), rounded.
inline std::uint32_t ScalePixel(std::uint32_t p, unsigned k) {
    // Adding 128 and then the high byte before the shift gives a rounded division by 255 without
    // dividing. For channel 200 and k = 128: 25600 + 128 = 25728, plus 100 is 25828, shifted down
    // is 100. The largest sum, 65407, still fits in 16 bits, so lanes stay apart.
    std::uint32_t rb = (p & kLanes) * k + 0x00800080;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    std::uint32_t ga = ((p >> 8) & kLanes) * k + 0x00800080;
    ga = ((ga + ((ga >> 8) & kLanes)) >> 8) & kLanes;
    return rb | (ga << 8);
}

inline unsigned Mul255(unsigned a, unsigned b) {
    // 255 times 255 comes out as 255 again, so a full channel in the tint leaves a full channel
    // unchanged.
    unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Channel by channel product of two premultiplied pixels.
inline std::uint32_t TintPixel(std::uint32_t p, std::uint32_t tint) {
    return Mul255(p & 0xFF, tint & 0xFF) | (Mul255((p >> 8) & 0xFF, (tint >> 8) & 0xFF) << 8) |
           (Mul255((p >> 16) & 0xFF, (tint >> 16) & 0xFF) << 16) | (Mul255(p >> 24, tint >> 24) << 24);
}

// p + (q - p) * f / 256, f in 0..256.
inline std::uint32_t LerpPixel(std::uint32_t p, std::uint32_t q, unsigned f) {
    // The weights add up to 256, so a lane reaches at most 255 * 256 = 65280 and does not
    // overflow. From 0 to 200 with f = 64 gives 12800 >> 8 = 50; fractions are cut off.
    unsigned g = 256 - f;
    std::uint32_t rb = (((p & kLanes) * g + (q & kLanes) * f) >> 8) & kLanes;
    std::uint32_t ga = ((((p >> 8) & kLanes) * g + ((q >> 8) & kLanes) * f) >> 8) & kLanes;
    return rb | (ga << 8);
}

// A bitmap's pixels as the inner loop wants them.
struct TexView {
    const std::uint32_t* px;
    int w, h;
    // Holds a bare pointer into the bitmap, which has to outlive the view and keep its size.
    explicit TexView(const Bitmap& b) : px(b.Pixels().data()), w(b.Width()), h(b.Height()) {}
    std::uint32_t FetchOrClear(int x, int y) const {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : px[size_t(y) * size_t(w) + size_t(x)];
    }
};

// Bilinear sample at fixed-point texel position (s, t) in 16.16, measured so
// that integer positions are texel centres. Outside the image reads as clear.
[[gnu::always_inline]] inline std::uint32_t Sample(const TexView& img, int s, int t) {
    // The shift rounds towards minus infinity, so positions left of the image work too: s =
    // -32768, half a texel before the first centre, gives x = -1 and fx = 128, an even blend of
    // clear and texel 0. That softens the image's edges.
    int x = s >> 16, y = t >> 16;
    unsigned fx = unsigned(s >> 8) & 0xFF, fy = unsigned(t >> 8) & 0xFF;
    std::uint32_t p00, p10, p01, p11;
    // The unsigned comparison turns negative positions into huge numbers, so one test covers both
    // ends. The limit is size - 1 because the next texel and row are read too; an image one texel
    // wide or high takes the checked path.
    if (unsigned(x) < unsigned(img.w - 1) && unsigned(y) < unsigned(img.h - 1)) {
        const std::uint32_t* row = img.px + size_t(y) * size_t(img.w) + size_t(x);
        p00 = row[0];
        p10 = row[1];
        p01 = row[img.w];
        p11 = row[img.w + 1];
    } else {
        p00 = img.FetchOrClear(x, y);
        p10 = img.FetchOrClear(x + 1, y);
        p01 = img.FetchOrClear(x, y + 1);
        p11 = img.FetchOrClear(x + 1, y + 1);
    }
    if ((p00 | p10 | p01 | p11) == 0) return 0; // the clear margin around most art
    // Blending four equal texels gives the same value back, so flat areas can skip it.
    if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
    return LerpPixel(LerpPixel(p00, p10, fx), LerpPixel(p01, p11, fx), fy);
}

// The common span: no mask and no radial fill. Kept apart, on plain
// scalars and unaliased pointers, so the compiler keeps everything in registers.
template <bool kTinted>
void PlainSpan(const std::uint32_t* __restrict px, int w, int h, int s, int t, int ds, int dt, std::uint32_t tint,
               std::uint32_t* __restrict out, int count) {
    // The loop repeats the steps of Sample, TintPixel and Over. A change to filtering or blending
    // has to be made in both places, or masked and unmasked drawing would differ.
    const unsigned wLimit = unsigned(w - 1), hLimit = unsigned(h - 1);
    for (int i = 0; i < count; ++i, s += ds, t += dt) {
        int x = s >> 16, y = t >> 16;
        std::uint32_t p00, p10, p01, p11;
        if (unsigned(x) < wLimit && unsigned(y) < hLimit) {
            const std::uint32_t* r = px + size_t(y) * size_t(w) + size_t(x);
            p00 = r[0];
            p10 = r[1];
            p01 = r[w];
            p11 = r[w + 1];
        } else {
            auto fetch = [&](int fx, int fy) {
                return (fx < 0 || fy < 0 || fx >= w || fy >= h) ? 0u : px[size_t(fy) * size_t(w) + size_t(fx)];
            };
            p00 = fetch(x, y);
            p10 = fetch(x + 1, y);
            p01 = fetch(x, y + 1);
            p11 = fetch(x + 1, y + 1);
        }
        std::uint32_t src;
        if ((p00 | p10 | p01 | p11) == 0) continue;
        if (p00 == p10 && p00 == p01 && p00 == p11) src = p00;
        else {
            unsigned fx = unsigned(s >> 8) & 0xFF, fy = unsigned(t >> 8) & 0xFF;
            src = LerpPixel(LerpPixel(p00, p10, fx), LerpPixel(p01, p11, fx), fy);
        }
        if constexpr (kTinted) src = TintPixel(src, tint);
        unsigned sa = src >> 24;
        // Source over destination: red 128 at alpha 128 over white keeps 127 of the white and adds
        // 128, which is 255 again. The sum cannot carry into the next channel as long as no
        // channel of src is above its alpha.
        if (sa == 255) out[i] = src;
        else if (src) out[i] = src + ScalePixel(out[i], 255 - sa);
    }
}

inline unsigned SampleAlpha(const TexView& img, float u, float v) {
    // u and v count from the image's corner, with texel centres at .5, while Sample wants centres
    // at whole numbers: u = 3.5 becomes 3.0, exactly texel 3.
    return Sample(img, int(std::floor((u - 0.5f) * 65536.0f)), int(std::floor((v - 0.5f) * 65536.0f))) >> 24;
}

inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    unsigned sa = src >> 24;
    if (sa == 255) return src;
    return src + ScalePixel(dst, 255 - sa);
}

// A command made ready for drawing, which the bands share and only read. It points into the draw
// list and the image levels, so both must stay in place until the pool has finished. Entry k of
// masks belongs to entry k of maskToTexel, and bounds is already cut to the clip and the target.
struct Prepared {
    const DrawCmd* cmd;
    const Bitmap* image;    // the level sampled
    std::vector<TexView> masks;
    std::vector<Affine> maskToTexel; // frame pixel -> texel of the mask level sampled
    Affine inv;             // frame pixel -> texel
    float u0, u1, v0, v1;   // crop in texels
    IntRect bounds;
    float radialStart, radialSweep;
    Vec2 radialCenter;      // texels
    int ds, dt;             // 16.16 texel steps per pixel along a row
};

// Narrows [xa, xb] to the x where base + slope * x lies in [lo, hi].
inline void Limit(float base, float slope, float lo, float hi, float& xa, float& xb) {
    // With no slope the value is the same along the whole row, so the row is either left as it is
    // or emptied. The empty range 1 to 0 stays empty through a later call, which can only narrow
    // it.
    if (std::fabs(slope) < 1e-12f) {
        if (base < lo || base > hi) { xa = 1; xb = 0; }
        return;
    }
    // For base 10, slope -2 and limits 0 to 8 this gives 5 and 1, swapped to the range 1 to 5.
    float t0 = (lo - base) / slope, t1 = (hi - base) / slope;
    if (slope < 0) std::swap(t0, t1);
    xa = std::max(xa, t0);
    xb = std::min(xb, t1);
}

// Builds the levels it samples: call before the bands start.
bool Prepare(const DrawList& list, const DrawCmd& cmd, const Bitmap& target, Prepared& p) {
    if (!cmd.image || cmd.image->Empty() || (cmd.tint >> 24) == 0) return false;
    if (cmd.radial.on && cmd.radial.sweepDegrees <= 0) return false;
    int level = ChooseLevel(*cmd.image, cmd.toTarget);
    const Bitmap& img = cmd.image->Level(level);
    // The command's map is for the full-size image; it is adapted to the chosen level so that
    // texels below are that level's texels.
    const Affine toTarget = LevelMap(*cmd.image, level, cmd.toTarget);
    p.cmd = &cmd;
    p.image = &img;
    p.inv = toTarget.Inverse();
    float w = float(img.Width()), h = float(img.Height());
    // The crop is given in fractions of the image: x = 0.25 and w = 0.5 on a level 64 texels wide
    // give 16 to 48.
    p.u0 = std::clamp(cmd.crop.x, 0.0f, 1.0f) * w;
    p.u1 = std::clamp(cmd.crop.x + cmd.crop.w, 0.0f, 1.0f) * w;
    p.v0 = std::clamp(cmd.crop.y, 0.0f, 1.0f) * h;
    p.v1 = std::clamp(cmd.crop.y + cmd.crop.h, 0.0f, 1.0f) * h;
    if (!(p.u1 > p.u0) || !(p.v1 > p.v0)) return false;
    // All four corners are needed, since under rotation or mirroring any of them can be the
    // outermost.
    Vec2 corners[4] = {toTarget.Apply({p.u0, p.v0}), toTarget.Apply({p.u1, p.v0}), toTarget.Apply({p.u0, p.v1}),
                       toTarget.Apply({p.u1, p.v1})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x); maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y); maxY = std::max(maxY, c.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
    IntRect box{int(std::floor(std::max(minX, -1e6f))), int(std::floor(std::max(minY, -1e6f))),
                int(std::ceil(std::min(maxX, 1e6f))), int(std::ceil(std::min(maxY, 1e6f)))};
    p.bounds = box.Intersect(cmd.clip).Intersect({0, 0, target.Width(), target.Height()});
    if (p.bounds.Empty()) return false;
    p.masks.clear();
    p.maskToTexel.clear();
    for (int m = 0; m < cmd.maskCount; ++m) {
        int i = cmd.maskFirst + m;
        // A bad mask reference drops the whole command; skipping just the mask would show parts
        // that should be hidden.
        if (i < 0 || i >= int(list.masks.size()) || !list.masks[size_t(i)].image) return false;
        const MaskRef& mask = list.masks[size_t(i)];
        // The mask stores frame to texel, but ChooseLevel and LevelMap work from image to target,
        // so the map is inverted for them and the result inverted back.
        Affine maskToTarget = mask.toTexel.Inverse();
        int maskLevel = ChooseLevel(*mask.image, maskToTarget);
        p.masks.emplace_back(mask.image->Level(maskLevel));
        p.maskToTexel.push_back(LevelMap(*mask.image, maskLevel, maskToTarget).Inverse());
    }
    // Rounding costs at most half a 65536th of a texel per pixel, about 0.015 texel over a row of
    // 2000 pixels.
    p.ds = int(std::lround(double(p.inv.a) * 65536.0));
    p.dt = int(std::lround(double(p.inv.b) * 65536.0));
    p.radialCenter = {cmd.radial.center.x * w, cmd.radial.center.y * h};
    p.radialStart = cmd.radial.startDegrees;
    p.radialSweep = cmd.radial.sweepDegrees;
    return true;
}

// 0..255: how much of the pixel at texel (u, v) the radial fill shows.
inline bool InsideRadial(const Prepared& p, float u, float v) {
    if (p.radialSweep >= 360) return true;
    float dx = u - p.radialCenter.x, dy = v - p.radialCenter.y;
    float angle = std::atan2(dx, -dy) / kDegToRad; // 0 up, 90 right: clockwise as shown
    float rel = p.cmd->radial.clockwise ? angle - p.radialStart : p.radialStart - angle;
    // fmod keeps the sign, so negative results are moved up by a turn: clockwise from 350, an
    // angle of 10 gives -340, then 20 degrees into the sweep.
    rel = std::fmod(rel, 360.0f);
    if (rel < 0) rel += 360;
    return rel <= p.radialSweep;
}

void DrawRow(const Prepared& p, int y, Bitmap& target) {
    const Affine& m = p.inv;
    float py = float(y) + 0.5f;
    // Texel position of the centre of pixel x: (uRow + m.a * x, vRow + m.b * x).
    float uRow = m.a * 0.5f + m.c * py + m.tx;
    float vRow = m.b * 0.5f + m.d * py + m.ty;
    float xa = float(p.bounds.x0), xb = float(p.bounds.x1 - 1);
    // Solving for the crop's limits once per row spares the inner loops a crop test at each pixel.
    Limit(uRow, m.a, p.u0, p.u1, xa, xb);
    Limit(vRow, m.b, p.v0, p.v1, xa, xb);
    if (!(xb >= xa)) return;
    // Rounded inward, so only pixels whose centres lie in the crop are drawn: 3.2 to 7.9 gives 4
    // to 7, and 3.2 to 3.8 gives nothing.
    int x0 = std::max(p.bounds.x0, int(std::ceil(xa)));
    int x1 = std::min(p.bounds.x1 - 1, int(std::floor(xb)));
    if (x1 < x0) return;

    const TexView img(*p.image);
    const DrawCmd& cmd = *p.cmd;
    std::uint32_t tint = cmd.tint;
    bool plainTint = tint == 0xFFFFFFFF;
    bool perPixelCoverage = cmd.maskCount > 0 || (cmd.radial.on && p.radialSweep < 360);
    // Computed in double because a float has 24 significant bits, while position 1000 in 16.16
    // already needs 26. The 0.5 moves to Sample's convention of whole numbers at texel centres.
    double sStart = (double(uRow) + double(m.a) * x0 - 0.5) * 65536.0;
    double tStart = (double(vRow) + double(m.b) * x0 - 0.5) * 65536.0;
    int s = int(std::floor(sStart)), t = int(std::floor(tStart));
    const int ds = p.ds, dt = p.dt;
    std::uint32_t* row = target.Row(y);
    if (!perPixelCoverage) {
        if (plainTint) PlainSpan<false>(img.px, img.w, img.h, s, t, ds, dt, tint, row + x0, x1 - x0 + 1);
        else PlainSpan<true>(img.px, img.w, img.h, s, t, ds, dt, tint, row + x0, x1 - x0 + 1);
        return;
    }
    // The steps sit in the loop header so that s and t advance past skipped pixels as well.
    for (int x = x0; x <= x1; ++x, s += ds, t += dt) {
        std::uint32_t src = Sample(img, s, t);
        if (src == 0) continue;
        if (!plainTint) src = TintPixel(src, tint);
        if (perPixelCoverage) {
            unsigned cover = 255;
            float px = float(x) + 0.5f;
            if (cmd.radial.on && !InsideRadial(p, uRow + m.a * float(x), vRow + m.b * float(x))) continue;
            if (cmd.maskCount > 0) {
                unsigned masked = 0; // the union of the masks
                // Overlapping masks take the larger alpha, not the sum; the search ends early at
                // 255, which no other mask can raise.
                for (int k = 0; k < cmd.maskCount && masked < 255; ++k) {
                    Vec2 mt = p.maskToTexel[size_t(k)].Apply({px, py});
                    masked = std::max(masked, SampleAlpha(p.masks[size_t(k)], mt.x, mt.y));
                }
                // Drawing outside the masks turns the coverage over: 200 becomes 55, so soft edges
                // stay soft.
                cover = cmd.maskOutside ? 255 - masked : masked;
            }
            if (cover == 0) continue;
            // Premultiplied pixels are faded by scaling all four channels together.
            if (cover < 255) src = ScalePixel(src, cover);
        }
        if (src == 0) continue;
        row[x] = Over(src, row[x]);
    }
}

} // namespace

void Rasterizer::Draw(const DrawList& list, Bitmap& target) {
    if (target.Empty()) return;
    // Fills come before every command and overwrite the pixels without blending, whatever their
    // alpha.
    for (const SolidRect& f : list.fills) {
        IntRect r = f.rect.Intersect({0, 0, target.Width(), target.Height()});
        for (int y = r.y0; y < r.y1; ++y) std::fill(target.Row(y) + r.x0, target.Row(y) + r.x1, f.color);
    }
    // Done before the early return below, so a frame with nothing but fills is marked as changed
    // too.
    target.MarkAllChanged();
    std::vector<Prepared> prepared;
    prepared.reserve(list.cmds.size());
    for (const DrawCmd& cmd : list.cmds) {
        Prepared p;
        // Runs on the calling thread, so that image levels exist before several threads read them.
        // Commands with nothing to show are left out here.
        if (Prepare(list, cmd, target, p)) prepared.push_back(p);
    }
    if (prepared.empty()) return;
    // Rounds up so that leftover rows get a band of their own: with 32 rows to a band, 70 rows
    // would make 3 bands, the last of 6 rows.
    int bands = (target.Height() + kBandRows - 1) / kBandRows;
    pool.Run(bands, [&](int band) {
        int y0 = band * kBandRows, y1 = std::min(target.Height(), y0 + kBandRows);
        // Each band goes through the commands in list order, so later ones land on top. Bands
        // share no rows, so the threads write to the target without locking.
        for (const Prepared& p : prepared) {
            int from = std::max(y0, p.bounds.y0), to = std::min(y1, p.bounds.y1);
            for (int y = from; y < to; ++y) DrawRow(p, y, target);
        }
    });
}

} // namespace engine

#include "games/drawing/board_pixels.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

// Far beyond any board, near enough that ints and floats stay exact.
constexpr float kFarAway = float(1 << 24);

float Tame(float v) { return std::isfinite(v) ? std::clamp(v, -kFarAway, kFarAway) : 0.0f; }
Vec2 Tame(Vec2 p) { return {Tame(p.x), Tame(p.y)}; }

// A segment ready for nearest-point queries: start, unit direction, length.
struct Segment {
    Vec2 a, dir;
    float length = 0;

    Segment(Vec2 from, Vec2 to) : a(from) {
        Vec2 d = to - from;
        length = d.Length();
        if (length > 0) dir = d / length; // a zero-length segment keeps dir 0: every query gives a
    }
    Vec2 Nearest(Vec2 p) const {
        Vec2 v = p - a;
        float t = std::clamp(v.x * dir.x + v.y * dir.y, 0.0f, length);
        return a + dir * t;
    }
    float DistanceSquared(Vec2 p) const {
        Vec2 d = p - Nearest(p);
        return d.x * d.x + d.y * d.y;
    }
};

// The x range (in pixel-centre coordinates) of a row at height cy that lies
// within rho of the segment. The shape is convex, so the row meets it in one
// interval: the union of its two end discs and the band between them.
bool RowInterval(const Segment& s, Vec2 b, float cy, float rho, float& lo, float& hi) {
    lo = kFarAway, hi = -kFarAway;
    auto disc = [&](Vec2 c) {
        float dy = cy - c.y;
        if (dy * dy > rho * rho) return;
        float half = std::sqrt(rho * rho - dy * dy);
        lo = std::min(lo, c.x - half), hi = std::max(hi, c.x + half);
    };
    disc(s.a);
    disc(b);
    if (s.length > 0) {
        // Along: 0 <= dir.x X + dir.y Y <= length; across: |-dir.y X + dir.x Y| <= rho,
        // with X = x - a.x and Y = cy - a.y. Each is a range of X.
        float y = cy - s.a.y;
        float bandLo = -kFarAway, bandHi = kFarAway;
        auto limit = [&](float coef, float offset, float from, float to) {
            // from <= coef X + offset <= to
            if (std::fabs(coef) < 1e-6f) {
                if (offset < from || offset > to) bandLo = kFarAway, bandHi = -kFarAway;
                return;
            }
            float x0 = (from - offset) / coef, x1 = (to - offset) / coef;
            if (x0 > x1) std::swap(x0, x1);
            bandLo = std::max(bandLo, x0), bandHi = std::min(bandHi, x1);
        };
        limit(s.dir.x, s.dir.y * y, 0, s.length);
        limit(-s.dir.y, s.dir.x * y, -rho, rho);
        if (bandLo <= bandHi) lo = std::min(lo, bandLo + s.a.x), hi = std::max(hi, bandHi + s.a.x);
    }
    return lo <= hi;
}

// The falloff distances at which g drops below a level: g(d) < level
// exactly when d > R * (-ln(level) / ln(360) - 0.01)^0.4. Squared, in pixels.
double FalloffBelowSquared(double level, int radius) {
    double base = -std::log(level) / std::log(360.0) - 0.01;
    if (base <= 0) return -1; // below the level everywhere
    double d = radius * std::pow(base, 0.4);
    return d * d;
}

Color32 Lighter(Color c, float add, float alpha) {
    return engine::ToColor32({c.r + add, c.g + add, c.b + add, alpha});
}

// SameColour of a pixel and a colour, without the square root (the limit
// is compared squared), for the loops that ask it of every pixel.
struct ColourMatch {
    float r, g, b;
    explicit ColourMatch(Color c) : r(c.r * 255), g(c.g * 255), b(c.b * 255) {}
    bool operator()(Color32 p) const {
        const float dr = p.r - r, dg = p.g - g, db = p.b - b;
        return dr * dr + dg * dg + db * db < 25.5f * 25.5f; // (0.1 x 255)^2
    }
};

} // namespace

bool SameColour(Color a, Color b, float limit) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db) < limit;
}

Color FaceUp(Color c) {
    if (c.a < 1) c.a += 0.5f;
    return c;
}

Vec2 NearestPointStrict(Vec2 a, Vec2 b, Vec2 p) { return Segment(a, b).Nearest(p); }

double GaussFalloff(double distance, double inRadius) {
    if (!(inRadius > 0)) return 0;
    double g = std::pow(360.0, -0.01 - std::pow(std::fabs(distance) / inRadius, 2.5));
    return std::clamp(g, 0.0, 1.0);
}

PixelRect StrokeBox(Vec2 from, Vec2 to, int radius, int width, int height) {
    from = Tame(from), to = Tame(to);
    radius = std::max(radius, 0);
    long long x0 = (long long)std::floor(std::min(from.x, to.x)) - radius;
    long long x1 = (long long)std::floor(std::max(from.x, to.x)) + radius;
    long long y0 = (long long)std::floor(std::min(from.y, to.y)) - radius;
    long long y1 = (long long)std::floor(std::max(from.y, to.y)) + radius;
    x0 = std::max(x0, 0LL), y0 = std::max(y0, 0LL);
    x1 = std::min(x1, (long long)width), y1 = std::min(y1, (long long)height);
    if (x0 >= x1 || y0 >= y1) return {};
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

PixelRect Stroke(PixelSpan board, ConstPixelSpan cover, Vec2 from, Vec2 to, const Brush& brush) {
    if (!board.data || brush.mode == MODE::ADDTEXT) return {};
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return {};
    const bool reveal = brush.mode == MODE::TEXT;
    if (reveal && (!cover.data || !cover.SameSize(board))) return {};
    const int R = std::max(brush.radius, 0);
    const PixelRect box = StrokeBox(from, to, R, board.width, board.height);
    if (box.Empty()) return {};

    from = Tame(from), to = Tame(to);
    const Segment seg(from, to);
    const int r = brush.mode == MODE::BIGCO ? 3 * R : R;
    const float reach = float(r + 1);
    const float reachSquared = reach * reach;

    const Color colour = brush.colour;
    const Color32 paint = engine::ToColor32(colour);
    // The rims are where the falloff drops below a level; g falls with the
    // distance, so each level is a distance (compared squared).
    const double yellowRim = FalloffBelowSquared(0.05, R);
    const double softRing = FalloffBelowSquared(0.8, R), softerRing = FalloffBelowSquared(0.3, R);
    const Color32 faceUp = engine::ToColor32(FaceUp(colour));
    const Color32 soft = Lighter(colour, 0.1f, 0.8f), softer = Lighter(colour, 0.2f, 0.5f);
    const ColourMatch matches(colour);

    // Modes whose rule does not depend on the distance need it only near
    // the edge of each row's span.
    const bool needsDistance = brush.mode == MODE::YELLOWBOUND || brush.mode == MODE::INVISIONBOUND;
    for (int y = box.y; y < box.y + box.h; ++y) {
        const float cy = y + 0.5f;
        float lo, hi;
        if (!RowInterval(seg, to, cy, reach, lo, hi)) continue;
        // The span with one pixel of margin either side, where the exact test
        // decides; well inside it (a pixel further in) every pixel is reached.
        const int x0 = std::max(box.x, int(std::floor(lo - 0.5f)) - 1);
        const int x1 = std::min(box.x + box.w, int(std::ceil(hi - 0.5f)) + 2);
        const int inner0 = needsDistance ? x1 : std::clamp(int(std::ceil(lo + 0.5f)), x0, x1);
        const int inner1 = needsDistance ? x1 : std::clamp(int(std::floor(hi - 1.5f)) + 1, inner0, x1);
        Color32* row = &board.At(0, y);
        const Color32* coverRow = reveal ? &cover.At(0, y) : nullptr;
        auto apply = [&](int x, float d2) {
            Color32& p = row[x];
            switch (brush.mode) {
            case MODE::TEXT: p = coverRow[x].a != 0 ? coverRow[x] : kNothingToReveal; break;
            case MODE::DEL: p = kErased; break;
            case MODE::CO:
            case MODE::BIGCO:
            case MODE::SEVEL:
                if (Paintable(p)) p = paint;
                break;
            case MODE::YELLOWBOUND:
                if (!Paintable(p)) break;
                p = (double(d2) > yellowRim && !matches(p)) ? kRimYellow : paint;
                break;
            case MODE::INVISIONBOUND:
                if (!Paintable(p)) break;
                if (matches(p)) p = faceUp;
                else if (double(d2) > softerRing) p = softer;
                else if (double(d2) > softRing) p = soft;
                else p = paint;
                break;
            case MODE::ADDTEXT: break;
            }
        };
        auto tested = [&](int from, int until) {
            for (int x = from; x < until; ++x) {
                const float d2 = seg.DistanceSquared({x + 0.5f, cy});
                if (d2 <= reachSquared) apply(x, d2);
            }
        };
        tested(x0, inner0);
        // The inside of the span, one plain loop per rule.
        switch (brush.mode) {
        case MODE::TEXT:
            for (int x = inner0; x < inner1; ++x) row[x] = coverRow[x].a != 0 ? coverRow[x] : kNothingToReveal;
            break;
        case MODE::DEL: std::fill(row + inner0, row + inner1, kErased); break;
        case MODE::CO:
        case MODE::BIGCO:
        case MODE::SEVEL:
            for (int x = inner0; x < inner1; ++x) row[x] = Paintable(row[x]) ? paint : row[x];
            break;
        default: break; // the rim modes test every pixel
        }
        tested(inner1, x1);
    }
    return box;
}

PixelRect Stamp(PixelSpan board, ConstPixelSpan stamp, int cx, int cy) {
    if (!board.data || !stamp.data || stamp.width <= 0 || stamp.height <= 0) return {};
    const long long left = (long long)cx - stamp.width / 2, bottom = (long long)cy - stamp.height / 2;
    const long long x0 = std::max(left, 0LL), y0 = std::max(bottom, 0LL);
    const long long x1 = std::min(left + stamp.width, (long long)board.width);
    const long long y1 = std::min(bottom + stamp.height, (long long)board.height);
    if (x0 >= x1 || y0 >= y1) return {};
    for (long long y = y0; y < y1; ++y)
        for (long long x = x0; x < x1; ++x) {
            const Color32& s = stamp.At(int(x - left), int(y - bottom));
            if (s.a != 0) board.At(int(x), int(y)) = s;
        }
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

int SampleStep(int size) { return std::max(1, size / 10); }

FillCount CountFill(ConstPixelSpan board, ConstPixelSpan cover) {
    FillCount count;
    if (!board.data || !cover.data || !board.SameSize(cover)) {
        count.sizesDiffer = true;
        return count;
    }
    const int sx = SampleStep(board.width), sy = SampleStep(board.height);
    for (int y = 0; y < board.height; y += sy)
        for (int x = 0; x < board.width; x += sx) {
            const Color32& c = cover.At(x, y);
            if (!Counted(c)) continue;
            ++count.counted;
            if (!(board.At(x, y) == c)) ++count.differing;
        }
    return count;
}

RowToDo MostToDo(ConstPixelSpan board, ConstPixelSpan cover) {
    RowToDo best;
    if (!board.data || !cover.data || !board.SameSize(cover)) return best;
    const int sx = SampleStep(board.width), sy = SampleStep(board.height);
    for (int y = 0; y < board.height; y += sy) {
        RowToDo row{y, 0, 0, 0};
        for (int x = 0; x < board.width; x += sx) {
            const Color32& c = cover.At(x, y);
            if (!Counted(c) || board.At(x, y) == c) continue;
            if (row.count++ == 0) row.x0 = x;
            row.x1 = x;
        }
        if (row.count > best.count) best = row;
    }
    return best;
}

bool IsClear(ConstPixelSpan board) {
    if (!board.data) return true;
    const int sx = SampleStep(board.width), sy = SampleStep(board.height);
    for (int y = 0; y < board.height; y += sy)
        for (int x = 0; x < board.width; x += sx)
            if (Counted(board.At(x, y))) return false;
    return true;
}

std::optional<Vec2> NearestCounted(ConstPixelSpan board, Vec2 near) {
    if (!board.data) return std::nullopt;
    const int sx = SampleStep(board.width), sy = SampleStep(board.height);
    std::optional<Vec2> best;
    float bestSq = 0;
    for (int y = 0; y < board.height; y += sy)
        for (int x = 0; x < board.width; x += sx) {
            if (!Counted(board.At(x, y))) continue;
            const float dx = float(x) - near.x, dy = float(y) - near.y, sq = dx * dx + dy * dy;
            if (!best || sq < bestSq) {
                best = Vec2{float(x), float(y)};
                bestSq = sq;
            }
        }
    return best;
}

} // namespace drawing

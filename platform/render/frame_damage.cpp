/*
 * Turns a draw list into parts, a key and a pixel box for each fill or quad that shows, and
 * compares them with the parts kept from the list before. Next runs the whole path: Describe
 * builds the parts, keys are matched, matched parts that changed places are found, and Merge joins
 * the damaged boxes. The new parts then replace the old, so Next has to see each drawn frame once
 * and in order; StableCommands, KeysBefore and Begins answer for its latest call.
 */
#include "platform/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

// FNV-1a over the bytes of each value, so the order of the Add calls counts. Affine and IntRect go
// in member by member, because padding bytes could make equal values hash apart.
struct Hasher {
    std::uint64_t h = 0xcbf29ce484222325ull;
    template <class T> void Add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ull;
    }
    void Add(const Affine& m) {
        for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) Add(f);
    }
    void Add(const IntRect& r) {
        for (int v : {r.x0, r.y0, r.x1, r.y1}) Add(v);
    }
};

// The pixels a quad can touch: its corners' bounds, a pixel more for
// rounding, inside its clip and the frame.
IntRect QuadBox(const DrawCmd& cmd, const IntRect& frame) {
    float w = float(cmd.image->Width()), h = float(cmd.image->Height());
    float u0 = std::clamp(cmd.crop.x, 0.0f, 1.0f) * w, u1 = std::clamp(cmd.crop.x + cmd.crop.w, 0.0f, 1.0f) * w;
    float v0 = std::clamp(cmd.crop.y, 0.0f, 1.0f) * h, v1 = std::clamp(cmd.crop.y + cmd.crop.h, 0.0f, 1.0f) * h;
    if (!(u1 > u0) || !(v1 > v0)) return {};
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (Vec2 t : {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u0, v1}, Vec2{u1, v1}}) {
        Vec2 p = cmd.toTarget.Apply(t);
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return {};
    // Corners spanning 10.3 to 20.6 give 9 to 22: floored and ceiled, then a pixel further out on
    // either side, the far end exclusive.
    IntRect box{int(std::floor(std::max(minX, -1e6f))) - 1, int(std::floor(std::max(minY, -1e6f))) - 1,
                int(std::ceil(std::min(maxX, 1e6f))) + 1, int(std::ceil(std::min(maxY, 1e6f))) + 1};
    return box.Intersect(cmd.clip).Intersect(frame);
}

std::int64_t Area(const IntRect& r) { return std::int64_t(r.Width()) * r.Height(); }

// Joins rectangles that overlap or lie so close that one covers them about
// as cheaply, then joins the smallest pairs until at most `most` are left.
std::vector<IntRect> Merge(std::vector<IntRect> rects, size_t most) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                IntRect u = rects[i].Union(rects[j]);
                // Two 10x10 boxes side by side with a gap of 2 have bounds of 220 pixels, under
                // 200 * 5 / 4 = 250, and are joined; a gap of 6 makes 260 and keeps them apart.
                // The scan starts over after a join, as the bigger box may now reach one already
                // passed.
                if (!rects[i].Intersect(rects[j]).Empty() || Area(u) <= (Area(rects[i]) + Area(rects[j])) * 5 / 4) {
                    rects[i] = u;
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    joined = true;
                    break;
                }
            }
    }
    // Needs `most` to be at least 1: a lone rectangle has no partner to join.
    while (rects.size() > most) {
        size_t bi = 0, bj = 1;
        std::int64_t best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                std::int64_t grow = Area(rects[i].Union(rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (best < 0 || grow < best) best = grow, bi = i, bj = j;
            }
        rects[bi] = rects[bi].Union(rects[bj]);
        rects.erase(rects.begin() + std::ptrdiff_t(bj));
    }
    return rects;
}

} // namespace

std::vector<FrameDamage::Part> FrameDamage::Describe(const DrawList& list, int width, int height) {
    const IntRect frame{0, 0, width, height};
    std::vector<Part> parts;
    parts.reserve(list.fills.size() + list.cmds.size());
    for (const SolidRect& f : list.fills) {
        IntRect box = f.rect.Intersect(frame);
        if (box.Empty()) continue;
        Hasher k;
        k.Add(box);
        k.Add(f.color);
        parts.push_back({k.h, box});
    }
    for (size_t index = 0; index < list.cmds.size(); ++index) {
        const DrawCmd& cmd = list.cmds[index];
        // Commands that draw nothing leave no part, so a part's place can differ from its
        // command's index; cmd carries the index.
        if (!cmd.image || cmd.image->Empty() || (cmd.tint >> 24) == 0) continue;
        IntRect box = QuadBox(cmd, frame);
        if (box.Empty()) continue;
        Hasher k;
        // The box stays out of the key because it follows from the values hashed here and the
        // frame size, which Next compares itself.
        k.Add(cmd.image->Version());
        k.Add(cmd.toTarget);
        k.Add(cmd.tint);
        for (float v : {cmd.crop.x, cmd.crop.y, cmd.crop.w, cmd.crop.h}) k.Add(v);
        k.Add(cmd.clip);
        k.Add(cmd.radial.on);
        if (cmd.radial.on)
            for (float v : {cmd.radial.center.x, cmd.radial.center.y, cmd.radial.startDegrees, cmd.radial.sweepDegrees,
                            cmd.radial.clockwise ? 1.0f : 0.0f})
                k.Add(v);
        k.Add(cmd.maskOutside);
        // Masks are hashed by content and not by their place in list.masks, which may shift
        // between frames. A mask that moves damages the quad's whole box.
        for (int m = 0; m < cmd.maskCount; ++m) {
            size_t i = size_t(cmd.maskFirst + m);
            if (cmd.maskFirst + m < 0 || i >= list.masks.size() || !list.masks[i].image) {
                k.Add(-1);
                continue;
            }
            k.Add(list.masks[i].image->Version());
            k.Add(list.masks[i].toTexel);
        }
        parts.push_back({k.h, box, int(index)});
    }
    return parts;
}

std::vector<IntRect> FrameDamage::Next(const DrawList& list, int w, int h) {
    const IntRect frame{0, 0, w, h};
    std::vector<Part> parts = Describe(list, w, h);
    bool opaqueStart = !list.fills.empty() && list.fills[0].rect.Intersect(frame) == frame &&
                       (list.fills[0].color >> 24) == 0xFF;
    bool whole = !opaqueStart || w != width || h != height || drawn.empty();
    width = w;
    height = h;
    if (whole) {
        drawn = std::move(parts);
        stableCommands = 0;
        return {frame};
    }
    // The run of parts both frames begin with ends at the first command that differs.
    size_t same = 0;
    while (same < parts.size() && same < drawn.size() && parts[same].key == drawn[same].key &&
           parts[same].cmd == drawn[same].cmd)
        ++same;
    // With a fill and quads A, B, C, a changed B ends the run at B, whose cmd 1 means one stable
    // command, A. A differing fill has cmd -1 and gives 0.
    stableCommands = same < parts.size() ? std::max(parts[same].cmd, 0) : int(list.cmds.size());

    std::vector<IntRect> changed;
    // Each key of the new frame takes the first unmatched occurrence in the old one.
    std::unordered_map<std::uint64_t, std::vector<size_t>> old;
    // Old keys A, A store the places 1, 0, so the first A of the new frame takes 0 and the second
    // takes 1; equal quads then do not look swapped.
    for (size_t i = drawn.size(); i-- > 0;) old[drawn[i].key].push_back(i); // last entry: first occurrence
    std::vector<bool> kept(drawn.size(), false);
    std::vector<size_t> order; // old places of the matched keys, in the new frame's order
    for (const Part& p : parts) {
        auto it = old.find(p.key);
        if (it == old.end() || it->second.empty()) {
            changed.push_back(p.box);
            continue;
        }
        size_t i = it->second.back();
        it->second.pop_back();
        kept[i] = true;
        order.push_back(i);
    }
    for (size_t i = 0; i < drawn.size(); ++i)
        if (!kept[i]) changed.push_back(drawn[i].box);

    // The matched keys outside the longest run still in order have moved.
    std::vector<size_t> tails, tailAt, before(order.size(), SIZE_MAX);
    // Longest increasing subsequence: tails[k] is the smallest old place that ends a run of k + 1.
    // Old A B C D now drawn as A D B C gives order 0 3 1 2 and tails 0 1 2; the walk back through
    // before marks A, B and C, so D alone has moved.
    for (size_t j = 0; j < order.size(); ++j) {
        size_t len = size_t(std::lower_bound(tails.begin(), tails.end(), order[j]) - tails.begin());
        if (len == tails.size()) {
            tails.push_back(order[j]);
            tailAt.push_back(j);
        } else {
            tails[len] = order[j];
            tailAt[len] = j;
        }
        before[j] = len > 0 ? tailAt[len - 1] : SIZE_MAX;
    }
    std::vector<bool> inOrder(order.size(), false);
    for (size_t j = tailAt.empty() ? SIZE_MAX : tailAt.back(); j != SIZE_MAX; j = before[j]) inOrder[j] = true;
    for (size_t j = 0; j < order.size(); ++j)
        if (!inOrder[j]) changed.push_back(drawn[order[j]].box);

    drawn = std::move(parts);
    if (changed.empty()) return {};
    std::vector<IntRect> rects = Merge(std::move(changed), kMaxRects);
    std::int64_t total = 0;
    for (const IntRect& r : rects) total += Area(r);
    if (total * 10 >= Area(frame) * 6) return {frame}; // most of it: one pass is cheaper
    return rects;
}

std::vector<std::uint64_t> FrameDamage::KeysBefore(int commands) const {
    std::vector<std::uint64_t> keys;
    for (const Part& p : drawn) {
        if (p.cmd >= commands) break;
        keys.push_back(p.key);
    }
    return keys;
}

bool FrameDamage::Begins(const std::vector<std::uint64_t>& keys, int commands) const {
    if (keys.size() > drawn.size()) return false;
    for (size_t i = 0; i < keys.size(); ++i)
        if (drawn[i].key != keys[i] || drawn[i].cmd >= commands) return false;
    // The keys all matched, but one more part before `commands` would be absent from a picture
    // made of them, so the next part has to lie at or past that index.
    return keys.size() == drawn.size() || drawn[keys.size()].cmd >= commands;
}

} // namespace engine

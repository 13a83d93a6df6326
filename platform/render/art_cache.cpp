/*
 * Turns a sprite into a bitmap and the rectangle it covers in the sprite's own units, keeping
 * drawn bitmaps in one map for reuse. Resolve branches on the sprite's kind: shapes, text, images
 * and bitmap glyphs are made on the spot, while large emoji go to a worker and a glyph or an
 * earlier size is shown meanwhile. EndFrame advances the frame count, takes in the worker's
 * results and evicts old entries when over budget. Images that point into the map must not be kept
 * past EndFrame, and no lock guards this state.
 */
#include "platform/render/art_cache.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/emoji_names.h"
#include "platform/core/file_source.h"
#include "platform/core/log.h"
#include "platform/render/image_decode.h"
#include "platform/render/pixel_texture.h"
#include "platform/render/shape_raster.h"

namespace engine {

namespace {
constexpr float kPixelsPerUnit = 100; // images and text sizes
// The emoji font's glyphs are this many pixels high; the pictures' viewBox
// (0 0 128 128) covers the same square, so one lies where the other did.
constexpr int kGlyphPixels = 128;
constexpr int kLargestVectorStep = 2048;

// Keys hold the fields' bytes as they stand: a frame looks up every sprite
// it draws, and formatting the numbers as text cost more than the look-up.
template <typename T>
void AppendKeyBytes(std::string& key, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendKeyColor(std::string& key, const Color& c) {
    for (float v : {c.r, c.g, c.b, c.a}) AppendKeyBytes(key, v);
}

// Every field that changes the picture has to go in, or different shapes would share a bitmap. The
// gradient flag precedes the optional colours because their eight floats would otherwise look the
// same as four points.
void BuildShapeKey(std::string& key, const Sprite& s, float step) {
    key.assign(1, 's');
    AppendKeyBytes(key, int(s.shape));
    AppendKeyBytes(key, step);
    for (float v : {s.size.x, s.size.y, s.cornerRadius, s.outlineWidth, s.gradientAngle}) AppendKeyBytes(key, v);
    AppendKeyBytes(key, s.gradient);
    AppendKeyColor(key, s.fill);
    AppendKeyColor(key, s.outline);
    if (s.gradient) {
        AppendKeyColor(key, s.gradientFrom);
        AppendKeyColor(key, s.gradientTo);
    }
    for (Vec2 p : s.points) {
        AppendKeyBytes(key, p.x);
        AppendKeyBytes(key, p.y);
    }
}
} // namespace

// A box side of zero or less is free and follows from the other. A 2x1 picture has aspect 2: a 4x4
// box gives 4x2, limited by width, a 6x2 box gives 4x2, limited by height, and a 3x0 box gives
// 3x1.5. An empty picture returns zero before the division.
Vec2 FitKeepingAspect(Vec2 picture, Vec2 box) {
    if (picture.x <= 0 || picture.y <= 0) return {0, 0};
    float aspect = picture.x / picture.y;
    if (box.x <= 0 && box.y <= 0) return picture;
    if (box.x <= 0) return {box.y * aspect, box.y};
    if (box.y <= 0) return {box.x, box.x / aspect};
    if (box.x / box.y > aspect) return {box.y * aspect, box.y};
    return {box.x, box.x / aspect};
}

ArtCache& SharedArtCache() {
    static ArtCache cache;
    return cache;
}

ArtCache::ArtCache() = default;
ArtCache::~ArtCache() = default;

// Rounds the height up to a quarter-octave step so that a slow zoom asks for few drawings. For 200
// pixels, log2(200 / 128) * 4 is about 2.58, which rises to 3 and gives 128 * 2^0.75 = 215. The
// small subtraction keeps float error from pushing an exact step such as 256 up to the next.
int ArtCache::VectorStep(float shown) {
    if (!(shown > kGlyphPixels) || !std::isfinite(shown)) return kGlyphPixels;
    float k = std::ceil(std::log2(shown / kGlyphPixels) * 4.0f - 1e-4f);
    return std::min(kLargestVectorStep, int(std::lround(kGlyphPixels * std::exp2(k / 4.0f))));
}

void ArtCache::SetFileSource(const FileSource* source) {
    // Only the pointer is kept, so the source has to outlive its use here.
    if (source == files) return;
    files = source;
    indexState = IndexState::Unread;
    indexNames.clear();
    pictures.clear();
}

// Like VectorStep but with eight steps an octave, so the result exceeds the scale by at most about
// 9%: 100 becomes 2^(54/8), about 107.6.
float ArtCache::StepUp(float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return 1;
    return std::exp2(std::ceil(std::log2(scale) * 8.0f - 1e-4f) / 8.0f);
}

ArtCache::Entry* ArtCache::Find(const std::string& key) {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

ArtCache::Entry& ArtCache::Store(const std::string& key, Bitmap bitmap, Rect localRect) {
    Entry& e = entries[key];
    // The bitmap being replaced may have grown since it was counted; the min keeps the unsigned
    // total from wrapping below zero.
    bytes -= std::min(bytes, e.bitmap.ByteSize());
    e.bitmap = std::move(bitmap);
    e.localRect = localRect;
    bytes += e.bitmap.ByteSize();
    ++rasterCount;
    return e;
}

ArtImage ArtCache::Use(Entry& e) {
    e.lastUsed = frame;
    if (e.bitmap.Empty()) return {};
    return {&e.bitmap, e.localRect};
}

ArtImage ArtCache::Resolve(const Sprite& s, float ppu) {
    switch (s.kind) {
    case SpriteKind::None: return {};
    case SpriteKind::Emoji: return ResolveEmoji(s, ppu);
    case SpriteKind::Shape: return ResolveShape(s, ppu);
    case SpriteKind::Text: return ResolveText(s, ppu);
    case SpriteKind::Image: return ResolveImage(s);
    case SpriteKind::Texture: return ResolveTexture(s);
    }
    return {};
}

Rect ArtCache::LocalBounds(const Sprite& s) {
    switch (s.kind) {
    case SpriteKind::None: return {};
    case SpriteKind::Shape: return ShapeBounds(s);
    case SpriteKind::Text: {
        int w = 0, h = 0;
        float px = std::max(1.0f, std::round(s.fontSize));
        fonts.MeasureText(s.text, int(px), int(s.wrapWidth * kPixelsPerUnit), w, h);
        float scale = s.fontSize / px / kPixelsPerUnit;
        return {-w * scale / 2, -h * scale / 2, w * scale, h * scale};
    }
    default: {
        // Emoji bypass Resolve, so that asking for bounds never queues a drawing for the worker.
        ArtImage art = s.kind == SpriteKind::Emoji ? EmojiGlyph(s) : Resolve(s, kPixelsPerUnit);
        if (!art && s.kind == SpriteKind::Emoji) {
            Vec2 size = FitKeepingAspect({1, 1}, s.size);
            return {-size.x / 2, -size.y / 2, size.x, size.y};
        }
        return art ? art.localRect : Rect{};
    }
    }
}

ArtImage ArtCache::EmojiGlyph(const Sprite& s) {
    std::string& key = keyScratch.assign("e|").append(s.glyph);
    Entry* e = Find(key);
    // The stored rectangle stays empty because sprites of different sizes share this entry; it is
    // worked out below on the returned copy.
    if (!e) e = &Store(key, fonts.RenderEmoji(s.glyph), {});
    if (e->bitmap.Empty()) return Use(*e);
    Vec2 natural{float(e->bitmap.Width()) / float(e->bitmap.Height()), 1.0f};
    Vec2 size = FitKeepingAspect(natural, s.size == Vec2{0, 0} ? natural : s.size);
    ArtImage art = Use(*e);
    art.localRect = {-size.x / 2, -size.y / 2, size.x, size.y};
    return art;
}

ArtImage ArtCache::ResolveEmoji(const Sprite& s, float ppu) {
    ArtImage glyph = EmojiGlyph(s);
    if (!glyph || !vectorEmoji || !files) return glyph;
    // At or below its own size the bitmap glyph is as sharp as a picture.
    float shown = ppu * glyph.localRect.h;
    // The 10% margin keeps the bitmap up to about 140 pixels; a one-unit emoji at 200 pixels per
    // unit passes it.
    if (!(shown > kGlyphPixels * 1.1f)) return glyph;
    return VectorEmoji(s, glyph, shown);
}

ArtImage ArtCache::VectorEmoji(const Sprite& s, const ArtImage& glyph, float shown) {
    const int height = VectorStep(shown);
    std::string key = "v" + std::to_string(height) + "|" + s.glyph;
    auto shownAs = [&](Entry& e) {
        ArtImage art = Use(e);
        if (!art) return glyph;
        art.localRect = glyph.localRect;
        return art;
    };
    if (Entry* e = Find(key)) return shownAs(*e);
    // The size drawn last stands in while this one is drawn.
    auto standIn = [&] {
        auto last = lastVectorKey.find(s.glyph);
        // Looked up by key each time because that entry may have been evicted since.
        Entry* e = last == lastVectorKey.end() ? nullptr : Find(last->second);
        return e ? shownAs(*e) : glyph;
    };
    // The key stays pending until TakeFinishedVectorArt collects it, so later frames do not submit
    // the same job again.
    if (pendingGlyph.count(key)) return standIn();
    const auto* glyphPictures = VectorPictures(s.glyph);
    if (!glyphPictures) return glyph;
    // Laid out as the font lays out the glyph: each emoji a square of the
    // height with equal side bearings, the row as wide as the bitmap's.
    const int count = int(glyphPictures->size());
    // For a 300x128 glyph bitmap of two emoji drawn at height 256, the scale is 2, the width 600
    // and the pitch 300. Each picture has 44 pixels to spare, half on each side, so they start at
    // 22 and 322.
    const float scale = float(height) / float(glyph.bitmap->Height());
    VectorArtWorker::Job job;
    job.key = key;
    job.pictures = *glyphPictures;
    job.height = height;
    job.width = std::max(height * count, int(std::lround(float(glyph.bitmap->Width()) * scale)));
    const float pitch = float(job.width) / float(count);
    for (int k = 0; k < count; ++k)
        job.xs.push_back(std::min(job.width - height, int(std::lround(pitch * float(k) + (pitch - float(height)) / 2))));
    pendingGlyph[key] = s.glyph;
    worker.Submit(std::move(job));
    return standIn();
}

bool ArtCache::ReadEmojiIndex() {
    if (indexState != IndexState::Unread) return indexState == IndexState::Read;
    // Set before the attempt so that each failing return below leaves it, and the file is read and
    // reported once per source.
    indexState = IndexState::Absent;
    std::string bytes, error;
    if (!files->Read(EmojiIndexPath(), bytes, error)) {
        Log(std::string("no vector emoji in the content (") + EmojiIndexPath() + ": " + error +
            "); emoji are drawn from the bitmap font");
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    const nlohmann::json* names = j.is_object() && j.contains("emoji") ? &j["emoji"] : nullptr;
    if (!names || !names->is_array()) {
        LogError(std::string(EmojiIndexPath()) + " is broken (not {\"emoji\": [names]}); emoji are drawn from the bitmap font");
        return false;
    }
    for (const nlohmann::json& n : *names)
        if (n.is_string()) indexNames.insert(n.get<std::string>());
    indexState = IndexState::Read;
    return true;
}

const std::vector<std::shared_ptr<const std::string>>* ArtCache::VectorPictures(const std::string& glyph) {
    auto found = pictures.find(glyph);
    if (found != pictures.end()) return found->second.empty() ? nullptr : &found->second;
    // The empty list inserted here records failure: an early return leaves it, and later calls
    // answer null without reading again.
    auto& glyphPictures = pictures[glyph];
    if (!ReadEmojiIndex()) return nullptr;
    bool allEmoji = false;
    std::vector<std::string> names = EmojiNames(glyph, &allEmoji);
    if (!allEmoji) return nullptr;
    for (const std::string& name : names)
        if (!indexNames.count(name)) return nullptr; // not in the package: the glyph it is
    std::vector<std::shared_ptr<const std::string>> read;
    for (const std::string& name : names) {
        std::string bytes, error;
        if (!files->Read(EmojiSvgPath(name), bytes, error)) {
            LogWarning(EmojiSvgPath(name) + " cannot be read (" + error + "); the bitmap glyph is drawn");
            return nullptr;
        }
        read.push_back(std::make_shared<const std::string>(std::move(bytes)));
    }
    glyphPictures = std::move(read);
    return &glyphPictures;
}

void ArtCache::TakeFinishedVectorArt() {
    for (VectorArtWorker::Done& done : worker.TakeFinished()) {
        auto pending = pendingGlyph.find(done.key);
        if (pending == pendingGlyph.end()) continue;
        std::string glyph = std::move(pending->second);
        pendingGlyph.erase(pending);
        if (done.bitmap.Empty()) {
            std::vector<std::string> names = EmojiNames(glyph);
            std::string which = done.failedPicture >= 0 && done.failedPicture < int(names.size())
                                    ? EmojiSvgPath(names[size_t(done.failedPicture)])
                                    : "the picture of \"" + glyph + "\"";
            LogError(which + " cannot be drawn (" + done.error + "); the bitmap glyph is drawn");
            pictures[glyph].clear(); // not tried again at other sizes
            continue;
        }
        // Marked as used now, or EndFrame could evict it before its first showing. The rectangle
        // is left empty because VectorEmoji supplies the glyph's.
        Store(done.key, std::move(done.bitmap), {}).lastUsed = frame;
        ++vectorCount;
        lastVectorKey[glyph] = done.key;
    }
}

void ArtCache::FinishVectorArt() {
    worker.WaitIdle();
    TakeFinishedVectorArt();
}

ArtImage ArtCache::ResolveShape(const Sprite& s, float ppu) {
    float step = StepUp(ppu);
    BuildShapeKey(keyScratch, s, step);
    if (Entry* e = Find(keyScratch)) return Use(*e);
    ShapeBitmap shape = RasterizeShape(s, step);
    return Use(Store(keyScratch, std::move(shape.bitmap), shape.localRect));
}

ArtImage ArtCache::ResolveText(const Sprite& s, float ppu) {
    if (s.text.empty() || !(s.fontSize > 0)) return {};
    // Drawn at the pixel size it shows at (a step up), so text stays sharp.
    float exactPx = s.fontSize * ppu / kPixelsPerUnit;
    // Past 1024 px the text is drawn at 1024 and scaled (the font's limit here).
    int px = int(std::round(std::min(StepUp(std::max(exactPx, 4.0f)), 1024.0f)));
    // At font size 24 and 150 pixels per unit the exact size is 36, the step above it 38, and one
    // rendered pixel covers 24 / 100 / 38, about 0.0063 units.
    float unitsPerPixel = s.fontSize / kPixelsPerUnit / float(px); // rendered pixel -> sprite units
    // Zero means no wrapping, so a tiny positive width is held at one pixel instead of rounding to
    // zero.
    int wrap = s.wrapWidth > 0 ? std::max(1, int(std::lround(s.wrapWidth / unitsPerPixel))) : 0;
    std::string& key = keyScratch.assign(1, 't');
    for (int v : {px, wrap, int(s.align)}) AppendKeyBytes(key, v);
    key += s.text;
    Entry* e = Find(key);
    if (!e) {
        Bitmap b = fonts.RenderText(s.text, px, wrap, s.align);
        float w = float(b.Width()) * unitsPerPixel, h = float(b.Height()) * unitsPerPixel;
        e = &Store(key, std::move(b), {-w / 2, -h / 2, w, h});
    }
    return Use(*e);
}

ArtImage ArtCache::ResolveImage(const Sprite& s) {
    std::string& key = keyScratch.assign("i|").append(s.image);
    Entry* e = Find(key);
    if (!e) {
        Bitmap b;
        std::string bytes, error;
        if (!files) {
            LogError("image " + s.image + " cannot be read: no content source is set; it stays blank");
        } else if (!files->Read(s.image, bytes, error)) {
            LogError("image " + s.image + " cannot be read (" + error + "); it stays blank");
        } else {
            DecodedImage img;
            if (!DecodeImage(bytes, img, error)) LogError("image " + s.image + " is broken (" + error + "); it stays blank");
            else if (img.width > PixelTexture::kMaxSize || img.height > PixelTexture::kMaxSize)
                LogError("image " + s.image + " is larger than " + std::to_string(PixelTexture::kMaxSize) +
                         " pixels a side; it stays blank");
            else b = BitmapFromImage(img);
        }
        // Stored even when empty, so a bad image is read and logged once while its entry lasts.
        e = &Store(key, std::move(b), {});
    }
    ArtImage art = Use(*e);
    if (!art) return art;
    Vec2 natural{float(e->bitmap.Width()) / kPixelsPerUnit, float(e->bitmap.Height()) / kPixelsPerUnit};
    // Two positive sides stretch the picture to fit exactly; one keeps the aspect; none gives 100
    // pixels a unit, so 200x100 becomes 2x1.
    Vec2 size = (s.size.x > 0 && s.size.y > 0) ? s.size : FitKeepingAspect(natural, s.size == Vec2{0, 0} ? natural : s.size);
    art.localRect = {-size.x / 2, -size.y / 2, size.x, size.y};
    return art;
}

ArtImage ArtCache::ResolveTexture(const Sprite& s) {
    if (!s.texture) return {};
    // The bitmap belongs to the texture and gets no entry, so it is neither counted in the budget
    // nor evicted here.
    const Bitmap& b = s.texture->DrawBitmap();
    Vec2 natural{float(b.Width()) / kPixelsPerUnit, float(b.Height()) / kPixelsPerUnit};
    Vec2 size = (s.size.x > 0 && s.size.y > 0) ? s.size : FitKeepingAspect(natural, s.size == Vec2{0, 0} ? natural : s.size);
    return {&b, {-size.x / 2, -size.y / 2, size.x, size.y}};
}

void ArtCache::EndFrame() {
    // Advanced first: what was just drawn now carries frame - 1, which the test below spares, and
    // finished art gets the new number.
    ++frame;
    TakeFinishedVectorArt();
    bytes = 0; // levels built while drawing count too
    for (auto& [key, e] : entries) bytes += e.bitmap.ByteSize();
    if (bytes <= budget) return;
    // Oldest first, never what the frame just drawn used.
    std::vector<std::pair<long long, const std::string*>> order;
    for (auto& [key, e] : entries)
        if (e.lastUsed < frame - 1) order.push_back({e.lastUsed, &key});
    std::sort(order.begin(), order.end());
    // Copies of the keys, since the pointers in order refer into entries and would dangle once an
    // entry is erased.
    std::vector<std::string> doomed;
    size_t projected = bytes;
    for (auto& [used, key] : order) {
        // Going down to three quarters leaves room before the next eviction: with a budget of 100
        // MB and 110 in use, it stops at 75 or less, unless the old entries run out first.
        if (projected <= budget * 3 / 4) break;
        projected -= std::min(projected, entries[*key].bitmap.ByteSize());
        doomed.push_back(*key);
    }
    for (auto& key : doomed) {
        bytes -= std::min(bytes, entries[key].bitmap.ByteSize());
        entries.erase(key);
    }
}

} // namespace engine

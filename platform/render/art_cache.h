#pragma once
// Turns sprites into bitmaps once and keeps them: emoji per glyph, images per
// path, shapes and text per description and per size step (sizes go up in
// steps of about 9%, so a pulsing sprite does not redraw its art each
// frame). Entries unused for a while go when the cache grows past its budget.
// An emoji shown larger than its bitmap glyph is drawn from its vector
// picture (the content's emoji/<name>.svg) at the size it is shown, in
// steps of about 19%, on a worker thread: the bitmap glyph stands in until
// the picture is ready, and wherever there is none.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/math.h"
#include "platform/render/bitmap.h"
#include "platform/render/font_library.h"
#include "platform/render/sprite.h"
#include "platform/render/vector_art_worker.h"

namespace engine {

class FileSource;

// A bitmap and where it lies in the sprite's own space (units, y up, around
// the sprite's origin). No bitmap: nothing to draw.
struct ArtImage {
    const Bitmap* bitmap = nullptr;
    Rect localRect;
    explicit operator bool() const { return bitmap && !bitmap->Empty(); }
};

class ArtCache {
public:
    ArtCache();
    ~ArtCache();

    // Where image sprites and the emoji's vector pictures are read from (the
    // content); none: images log once and stay blank, emoji stay bitmap glyphs.
    void SetFileSource(const FileSource* source);
    const FileSource* GetFileSource() const { return files; }

    // The sprite's bitmap for drawing at pixelsPerUnit frame pixels per
    // sprite unit. Valid until the next EndFrame.
    ArtImage Resolve(const Sprite& sprite, float pixelsPerUnit);
    // The sprite's box in its own units (what hit tests and layout use).
    Rect LocalBounds(const Sprite& sprite);

    // Called after each drawn frame: drops what went unused when over budget.
    void EndFrame();
    void SetBudgetBytes(size_t bytes) { budget = bytes; }
    size_t ByteSize() const { return bytes; }
    size_t EntryCount() const { return entries.size(); }
    // How many bitmaps were made (drawn) so far: tests see the cache work.
    std::uint64_t RasterCount() const { return rasterCount; }

    FontLibrary& Fonts() { return fonts; }

    // Off: emoji are always the bitmap glyphs (on by default).
    void SetVectorEmoji(bool on) { vectorEmoji = on; }
    // How many vector pictures were drawn into the cache so far.
    std::uint64_t VectorCount() const { return vectorCount; }
    // Vector pictures asked for and not yet in the cache.
    size_t VectorArtPending() const { return worker.Outstanding(); }
    // Waits for the pictures asked for so far and takes them in, so the
    // next frame shows them (shots and benchmarks; never the frame loop).
    void FinishVectorArt();

    // The size step at or above a scale (2^(k/8)).
    static float StepUp(float scale);
    // The pixel height a vector emoji shown `shownPixels` high is drawn at:
    // the bitmap glyph's height times a step of 2^(k/4), at most 2048.
    static int VectorStep(float shownPixels);

private:
    struct Entry {
        Bitmap bitmap;
        Rect localRect;
        long long lastUsed = 0;
    };
    Entry* Find(const std::string& key);
    Entry& Store(const std::string& key, Bitmap bitmap, Rect localRect);
    ArtImage Use(Entry& e);
    ArtImage EmojiGlyph(const Sprite& s);
    ArtImage ResolveEmoji(const Sprite& s, float ppu);
    ArtImage VectorEmoji(const Sprite& s, const ArtImage& glyph, float ppu);
    // The glyph's pictures, one per emoji of it; null when it has none.
    const std::vector<std::shared_ptr<const std::string>>* VectorPictures(const std::string& glyph);
    bool ReadEmojiIndex();
    void TakeFinishedVectorArt();
    ArtImage ResolveShape(const Sprite& s, float ppu);
    ArtImage ResolveText(const Sprite& s, float ppu);
    ArtImage ResolveImage(const Sprite& s);
    ArtImage ResolveTexture(const Sprite& s);

    FontLibrary fonts;
    const FileSource* files = nullptr;
    std::unordered_map<std::string, Entry> entries;
    std::string keyScratch; // the key being looked up, kept to keep its storage
    size_t bytes = 0;
    size_t budget = size_t(256) << 20;
    long long frame = 0;
    std::uint64_t rasterCount = 0;

    // Vector emoji: the pack's index of pictures (read once per file
    // source), each glyph's pictures (empty: none, or one was broken), the
    // size last drawn per glyph (shown while a new size is being drawn).
    bool vectorEmoji = true;
    std::uint64_t vectorCount = 0;
    enum class IndexState { Unread, Absent, Read } indexState = IndexState::Unread;
    std::unordered_set<std::string> indexNames;
    std::unordered_map<std::string, std::vector<std::shared_ptr<const std::string>>> pictures;
    std::unordered_map<std::string, std::string> lastVectorKey;
    std::unordered_map<std::string, std::string> pendingGlyph; // key -> glyph
    VectorArtWorker worker;
};

// The run's cache, which renderers draw from unless given their own (main thread only).
ArtCache& SharedArtCache();

// Fits a w x h picture into a box keeping its aspect (a zero box side takes the aspect from the other).
Vec2 FitKeepingAspect(Vec2 picture, Vec2 box);

} // namespace engine

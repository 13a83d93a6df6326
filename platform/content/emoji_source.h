#pragma once
// A package of emoji pictures the packer takes the content's vector emoji
// from. Two layouts are read: @svgmoji/noto's sprite (one SVG file, see
// emoji_sprite.h) and an Iconify icon set such as @iconify-json/noto (JSON,
// see emoji_icon_set.h). Pictures are looked up by emoji name
// (platform/core/emoji_names.h) and come out as SVG documents of their own.
#include <memory>
#include <string>

namespace engine {

class EmojiSource {
public:
    virtual ~EmojiSource() = default;
    virtual size_t Count() const = 0;
    virtual bool Has(const std::string& name) const = 0;
    // The picture of an emoji name as a standalone SVG document (a square
    // 128-unit viewBox); empty when the package has none.
    virtual std::string Picture(const std::string& name) const = 0;
};

// Reads the package at path: a ".json" file is an Iconify icon set (with
// chars.json beside it), anything else a sprite. Null with error set when
// it cannot be read or holds no usable picture.
std::unique_ptr<EmojiSource> LoadEmojiSource(const std::string& path, std::string& error);

} // namespace engine

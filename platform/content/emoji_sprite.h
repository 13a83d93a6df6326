#pragma once
// The emoji package's sprite file (@svgmoji/noto's sprites/all.svg): one
// document holding a nested <svg id="1F436" viewBox="0 0 128 128"> per
// emoji. The packer takes from it the pictures the content uses, each as a
// small standalone SVG file, so the game never reads the whole sprite.
#include <string>
#include <unordered_map>

#include "platform/content/emoji_source.h"

namespace engine {

class EmojiSprite : public EmojiSource {
public:
    // Indexes the sprite's text. False with error set when there is not one
    // usable picture in it; pictures cut short or unnamed are skipped.
    bool Parse(std::string text, std::string& error);
    bool Load(const std::string& path, std::string& error);

    size_t Count() const override { return pictures.size(); }
    bool Has(const std::string& name) const override { return pictures.count(name) != 0; }
    // The picture of an emoji name (platform/core/emoji_names.h) as an SVG
    // document of its own; empty when the sprite has none.
    std::string Picture(const std::string& name) const override;

private:
    struct Span { size_t begin = 0, end = 0; };
    std::string text;
    std::unordered_map<std::string, Span> pictures;
};

} // namespace engine

/*
 * Picks the package reader by the path's extension, compared case-sensitively, and returns it only
 * once its Load has succeeded, so a caller never receives a half-loaded source.
 */
#include "platform/content/emoji_source.h"

#include <filesystem>

#include "platform/content/emoji_icon_set.h"
#include "platform/content/emoji_sprite.h"

namespace engine {

std::unique_ptr<EmojiSource> LoadEmojiSource(const std::string& path, std::string& error) {
    if (std::filesystem::path(path).extension() == ".json") {
        auto set = std::make_unique<EmojiIconSet>();
        if (!set->Load(path, error)) return nullptr;
        return set;
    }
    auto sprite = std::make_unique<EmojiSprite>();
    if (!sprite->Load(path, error)) return nullptr;
    return sprite;
}

} // namespace engine

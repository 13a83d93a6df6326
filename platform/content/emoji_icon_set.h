#pragma once
// An emoji package in the Iconify icon-set layout (@iconify-json/noto):
// icons.json holds each picture's SVG body under a descriptive name
// ("dog-face"), with its box given per icon or for the whole set, and
// aliases naming another icon; chars.json beside it maps code points
// ("1f436", "1f9d1-200d-1f3a8") to those names.
#include <string>
#include <unordered_map>

#include "platform/content/emoji_source.h"

namespace engine {

class EmojiIconSet : public EmojiSource {
public:
    // The texts of icons.json and chars.json. False with error set when
    // either is not what the layout says or no code point names a usable
    // icon; single broken entries are skipped.
    bool Parse(const std::string& iconsJson, const std::string& charsJson, std::string& error);
    // iconsPath is icons.json; chars.json is read from the same folder.
    bool Load(const std::string& iconsPath, std::string& error);

    size_t Count() const override { return pictures.size(); }
    bool Has(const std::string& name) const override { return pictures.count(name) != 0; }
    std::string Picture(const std::string& name) const override;

private:
    std::unordered_map<std::string, std::string> pictures; // emoji name -> SVG document
};

} // namespace engine

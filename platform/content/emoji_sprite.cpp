/*
 * Indexes a large SVG text by emoji name and cuts single pictures out of it on request. Parse
 * keeps the whole text and records a begin and end offset per picture, so the offsets are valid
 * only for the text they were made from. Picture copies one span and adds the namespace
 * declarations it lacks.
 */
#include "platform/content/emoji_sprite.h"

#include "platform/core/durable_file.h"
#include "platform/core/emoji_names.h"

namespace engine {
namespace {

const char* const SvgNamespace = "xmlns=\"http://www.w3.org/2000/svg\"";
const char* const XlinkNamespace = "xmlns:xlink=\"http://www.w3.org/1999/xlink\"";

// The value of attribute `name` in the start tag s[begin, end), or empty.
std::string AttributeOf(const std::string& s, size_t begin, size_t end, const std::string& name) {
    for (size_t at = s.find(name + "=\"", begin); at != std::string::npos && at < end; at = s.find(name + "=\"", at + 1)) {
        // The name must follow whitespace, so that looking for id does not match the tail of
        // data-id.
        char before = s[at - 1];
        if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
        size_t open = at + name.size() + 2, close = s.find('"', open);
        if (close == std::string::npos || close >= end) return {};
        return s.substr(open, close - open);
    }
    return {};
}

bool IsSvgTagAt(const std::string& s, size_t at) {
    if (s.compare(at, 4, "<svg") != 0 || at + 4 >= s.size()) return false;
    char next = s[at + 4];
    return next == ' ' || next == '>' || next == '\t' || next == '\n' || next == '\r' || next == '/';
}

} // namespace

bool EmojiSprite::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    return Parse(std::move(bytes), error);
}

bool EmojiSprite::Parse(std::string bytes, std::string& error) {
    text = std::move(bytes);
    pictures.clear();
    // Walks the <svg> start and end tags, tracking depth: the pictures are
    // the elements one level inside the document's own <svg>.
    int depth = 0;
    size_t pictureBegin = 0;
    std::string pictureName;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        // The root's start tag raises depth to 1 and a picture's to 2, so the end tag that returns
        // depth to 1 closes a picture. An <svg> nested inside a picture goes from 2 to 3 and back
        // to 2, and is not recorded. A repeated name takes the later span.
        if (text.compare(at, 6, "</svg>") == 0) {
            if (--depth == 1 && !pictureName.empty()) pictures[pictureName] = {pictureBegin, at + 6};
            if (depth < 0) break;
            continue;
        }
        if (!IsSvgTagAt(text, at)) continue;
        size_t tagEnd = text.find('>', at);
        if (tagEnd == std::string::npos) break;
        bool selfClosing = text[tagEnd - 1] == '/';
        // Taken before depth is raised: at depth 1 this tag opens a picture. A missing id is meant
        // to leave it unnamed, and unnamed pictures are not recorded.
        if (depth == 1) {
            pictureBegin = at;
            pictureName = EmojiNameOfId(AttributeOf(text, at, tagEnd, "id"));
        }
        // A self-closing tag has no end tag to lower depth again, so it must not raise it.
        if (!selfClosing) ++depth;
    }
    if (pictures.empty()) {
        error = "no emoji pictures in it (not the package's sprite file?)";
        text.clear();
        return false;
    }
    return true;
}

std::string EmojiSprite::Picture(const std::string& name) const {
    auto it = pictures.find(name);
    if (it == pictures.end()) return {};
    std::string svg = text.substr(it->second.begin, it->second.end - it->second.begin);
    // The sprite's root declared the namespaces for every picture; a
    // picture on its own needs them itself.
    size_t tagEnd = svg.find('>');
    std::string missing;
    // A failed find returns npos, which is greater than any offset, so this holds both when the
    // declaration is absent and when it appears only after the start tag.
    if (svg.find(SvgNamespace) > tagEnd) missing += std::string(" ") + SvgNamespace;
    if (svg.find("xlink:") != std::string::npos && svg.find(XlinkNamespace) > tagEnd) missing += std::string(" ") + XlinkNamespace;
    size_t insertAt = svg[tagEnd - 1] == '/' ? tagEnd - 1 : tagEnd;
    svg.insert(insertAt, missing);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + svg + "\n";
}

} // namespace engine

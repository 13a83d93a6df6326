/*
 * Translates sprites between JSON and the Sprite struct. Read takes the short forms first, then
 * checks an object's keys and its single kind, and last reads the fields of that kind into a local
 * sprite. Problems are reported to the context and gathered in one flag, so a single pass can name
 * several of them. Write goes the other way and leaves out many values that Read would restore by
 * default.
 */
#include "platform/render/sprite_codec.h"

#include <set>

namespace engine {

namespace {

// A single number makes a square box: 1.2 becomes (1.2, 1.2).
bool ReadSize(const Json& j, Vec2& out, FieldContext& ctx) {
    if (j.is_number()) {
        double v;
        if (!ReadNumber(j, v, ctx)) return false;
        out = {float(v), float(v)};
        return true;
    }
    return FieldCodec<Vec2>::Read(j, out, ctx);
}

// Writes out only on success, so a rejected value leaves the sprite's default in place.
bool ReadNonNegative(const Json& j, float& out, const char* key, FieldContext& ctx) {
    float v;
    if (!FieldCodec<float>::Read(j, v, ctx)) return false;
    if (v < 0) {
        ctx.Problem(std::string("sprite ") + key + " must not be negative, got " + j.dump());
        return false;
    }
    out = v;
    return true;
}

// Keys of all kinds together, so a fontSize on a shape passes here and is then ignored. A key
// newly read below must be added here, or it is reported as unknown.
const std::set<std::string>& KnownKeys() {
    static const std::set<std::string> keys = {
        "emoji", "shape", "text", "image", "name", "size", "fill", "cornerRadius", "outline", "outlineWidth",
        "gradient", "gradientAngle", "points", "fontSize", "color", "align", "wrapWidth"};
    return keys;
}

} // namespace

bool FieldCodec<Sprite>::Read(const Json& j, Sprite& out, FieldContext& ctx) {
    // Cleared first, so the early failures below leave an empty sprite and not the previous one.
    out = Sprite();
    if (j.is_null()) return true;
    if (j.is_string()) {
        std::string glyph = j.get<std::string>();
        if (!glyph.empty()) out = Sprite::Emoji(glyph);
        return true;
    }
    if (!j.is_object()) {
        ctx.Problem("expected a sprite (an emoji text or an object), got " + std::string(j.type_name()));
        return false;
    }
    bool ok = true;
    int kinds = 0;
    for (auto& [key, value] : j.items()) {
        if (!KnownKeys().count(key)) {
            ctx.Problem("unknown sprite key \"" + key + "\"");
            ok = false;
        }
        if (key == "emoji" || key == "shape" || key == "text" || key == "image") ++kinds;
    }
    // Without exactly one kind there is no telling which fields to read, so this gives up, unlike
    // the unknown keys above.
    if (kinds != 1) {
        ctx.Problem(kinds == 0 ? "a sprite needs one of emoji, shape, text or image"
                               : "a sprite has only one of emoji, shape, text or image");
        return false;
    }
    Sprite s;
    auto str = [&](const char* key, std::string& field) {
        // The read stands before "&& ok" on purpose: the other way round, one earlier failure
        // would skip the remaining reads and their reports.
        if (j.contains(key)) ok = FieldCodec<std::string>::Read(j[key], field, ctx) && ok;
    };
    auto color = [&](const char* key, Color& field) {
        if (j.contains(key)) ok = FieldCodec<Color>::Read(j[key], field, ctx) && ok;
    };
    auto number = [&](const char* key, float& field) {
        if (j.contains(key)) ok = ReadNonNegative(j[key], field, key, ctx) && ok;
    };
    str("name", s.name);
    if (j.contains("size")) {
        ok = ReadSize(j["size"], s.size, ctx) && ok;
        // Checked after the read because the [w, h] form can carry a negative part. Both parts go
        // back to zero, the natural size.
        if (s.size.x < 0 || s.size.y < 0) {
            ctx.Problem("sprite size must not be negative (flip with a negative scale instead)");
            s.size = {0, 0};
            ok = false;
        }
    }
    if (j.contains("emoji")) {
        s.kind = SpriteKind::Emoji;
        str("emoji", s.glyph);
        // Matches the default of Sprite::Emoji, so the plain string and the object form give equal
        // sprites.
        if (s.size == Vec2{0, 0}) s.size = {1, 1};
    } else if (j.contains("shape")) {
        s.kind = SpriteKind::Shape;
        ok = FieldCodec<ShapeKind>::Read(j["shape"], s.shape, ctx) && ok;
        color("fill", s.fill);
        number("cornerRadius", s.cornerRadius);
        color("outline", s.outline);
        number("outlineWidth", s.outlineWidth);
        // The default outline colour is clear, which RasterizeShape treats as no outline, so a
        // width alone would not show.
        if (j.contains("outlineWidth") && !j.contains("outline")) s.outline = kTextBlue;
        if (j.contains("gradient")) {
            const Json& g = j["gradient"];
            if (g.is_array() && g.size() == 2) {
                bool gok = FieldCodec<Color>::Read(g[0], s.gradientFrom, ctx);
                gok = FieldCodec<Color>::Read(g[1], s.gradientTo, ctx) && gok;
                // Turned on when both colours were read; with one bad colour the plain fill is
                // drawn instead.
                s.gradient = gok;
                ok = gok && ok;
            } else {
                ctx.Problem("sprite gradient is two colours [from, to]");
                ok = false;
            }
        }
        if (j.contains("gradientAngle")) ok = FieldCodec<float>::Read(j["gradientAngle"], s.gradientAngle, ctx) && ok;
        if (j.contains("points")) ok = FieldCodec<std::vector<Vec2>>::Read(j["points"], s.points, ctx) && ok;
        // Comes after the points are read. The sprite keeps its few points, and RasterizeShape
        // returns before painting them.
        if (s.shape == ShapeKind::Polygon && s.points.size() < 3) {
            ctx.Problem("a polygon sprite needs at least 3 points");
            ok = false;
        }
    } else if (j.contains("text")) {
        s.kind = SpriteKind::Text;
        str("text", s.text);
        number("fontSize", s.fontSize);
        color("color", s.textColor);
        if (j.contains("align")) ok = FieldCodec<TextAlign>::Read(j["align"], s.align, ctx) && ok;
        number("wrapWidth", s.wrapWidth);
    } else {
        s.kind = SpriteKind::Image;
        str("image", s.image);
        if (s.image.empty()) {
            ctx.Problem("an image sprite needs a content path");
            ok = false;
        }
    }
    // Handed over even when ok is false, so a sprite with one bad field still shows the rest.
    out = std::move(s);
    return ok;
}

Json FieldCodec<Sprite>::Write(const Sprite& s) {
    Sprite d; // defaults, to leave them out
    Json j = Json::object();
    switch (s.kind) {
    // Null reads back as an empty sprite.
    case SpriteKind::None: return Json();
    case SpriteKind::Emoji: j["emoji"] = s.glyph; break;
    case SpriteKind::Shape:
        j["shape"] = FieldCodec<ShapeKind>::Write(s.shape);
        j["fill"] = FieldCodec<Color>::Write(s.fill);
        if (s.cornerRadius != 0) j["cornerRadius"] = s.cornerRadius;
        // Colour and width go together: a width alone would read back with the text blue, and a
        // colour without a width draws nothing.
        if (s.outlineWidth != 0) {
            j["outline"] = FieldCodec<Color>::Write(s.outline);
            j["outlineWidth"] = s.outlineWidth;
        }
        if (s.gradient) j["gradient"] = Json::array({FieldCodec<Color>::Write(s.gradientFrom), FieldCodec<Color>::Write(s.gradientTo)});
        if (s.gradientAngle != 0) j["gradientAngle"] = s.gradientAngle;
        if (!s.points.empty()) j["points"] = FieldCodec<std::vector<Vec2>>::Write(s.points);
        break;
    case SpriteKind::Text:
        j["text"] = s.text;
        j["fontSize"] = s.fontSize;
        j["color"] = FieldCodec<Color>::Write(s.textColor);
        if (s.align != d.align) j["align"] = FieldCodec<TextAlign>::Write(s.align);
        if (s.wrapWidth != 0) j["wrapWidth"] = s.wrapWidth;
        break;
    case SpriteKind::Image: j["image"] = s.image; break;
    case SpriteKind::Texture: return Json(); // made by code at run time, never data
    }
    if (!s.name.empty()) j["name"] = s.name;
    // A zero size means the natural one and is left out. An emoji from the factory has size (1,
    // 1), so its size is written.
    if (s.size != Vec2{0, 0}) j["size"] = FieldCodec<Vec2>::Write(s.size);
    return j;
}

} // namespace engine

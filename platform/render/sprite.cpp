/*
 * Compares sprites and builds them by kind. The factories start from a default sprite and set the
 * fields their kind needs, so the rest keep the header's defaults.
 */
#include "platform/render/sprite.h"

#include <utility>

namespace engine {

// A new field must be added here too, or a change to it goes unnoticed. Fields the kind does not
// use count as well, and textures compare by pointer, so repainting one leaves sprites equal.
bool Sprite::operator==(const Sprite& o) const {
    return kind == o.kind && name == o.name && size == o.size && glyph == o.glyph && shape == o.shape &&
           fill == o.fill && cornerRadius == o.cornerRadius && outline == o.outline &&
           outlineWidth == o.outlineWidth && gradient == o.gradient && gradientFrom == o.gradientFrom &&
           gradientTo == o.gradientTo && gradientAngle == o.gradientAngle && points == o.points &&
           text == o.text && fontSize == o.fontSize && textColor == o.textColor && align == o.align &&
           wrapWidth == o.wrapWidth && image == o.image && texture == o.texture;
}

Sprite Sprite::Emoji(std::string g, float height) {
    Sprite s;
    s.kind = SpriteKind::Emoji;
    s.glyph = std::move(g);
    s.size = {height, height};
    return s;
}

Sprite Sprite::Shape(ShapeKind k, Vec2 sz, Color f) {
    Sprite s;
    s.kind = SpriteKind::Shape;
    s.shape = k;
    s.size = sz;
    s.fill = f;
    return s;
}

Sprite Sprite::RoundedRect(Vec2 sz, float radius, Color f) {
    Sprite s = Shape(ShapeKind::RoundedRectangle, sz, f);
    s.cornerRadius = radius;
    return s;
}

Sprite Sprite::Ellipse(Vec2 sz, Color f) { return Shape(ShapeKind::Ellipse, sz, f); }

Sprite Sprite::Polygon(std::vector<Vec2> pts, Color f) {
    // Size zero makes PolygonPoints keep the corners at their own scale.
    Sprite s = Shape(ShapeKind::Polygon, {0, 0}, f);
    s.points = std::move(pts);
    return s;
}

Sprite Sprite::Text(std::string t, float fontSize, Color color) {
    Sprite s;
    s.kind = SpriteKind::Text;
    s.text = std::move(t);
    s.fontSize = fontSize;
    s.textColor = color;
    return s;
}

Sprite Sprite::Image(std::string path) {
    Sprite s;
    s.kind = SpriteKind::Image;
    s.image = std::move(path);
    return s;
}

// The texture is shared, not copied, so painting it later affects copies of this sprite as well.
Sprite Sprite::FromTexture(std::shared_ptr<PixelTexture> tex) {
    Sprite s;
    s.kind = SpriteKind::Texture;
    s.texture = std::move(tex);
    return s;
}

} // namespace engine

#pragma once
// What a sprite shows, as a value that game code swaps freely: an emoji
// glyph, a shape, a line of text, an image file from the content or a pixel
// texture. Sizes are in sprite units: world units for world sprites, and 100
// design pixels per unit inside interface canvases (as images at 100 pixels
// per unit). Scene files write sprites as described in sprite_codec.h.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class PixelTexture;

enum class SpriteKind { None, Emoji, Shape, Text, Image, Texture };
enum class ShapeKind { Rectangle, RoundedRectangle, Ellipse, Polygon };
enum class TextAlign { Left, Center, Right };

// The dark blue of every text (DejaVu Sans Bold on a light panel).
constexpr Color kTextBlue{0x23 / 255.0f, 0x30 / 255.0f, 0x6E / 255.0f, 1};

struct Sprite {
    SpriteKind kind = SpriteKind::None;
    std::string name; // optional, for logs and listings

    // Box size; a zero component is the natural one: 1 unit for emoji and
    // shapes, the measured text, the image at 100 pixels per unit. An emoji
    // keeps its aspect inside the box.
    Vec2 size{0, 0};

    std::string glyph; // Emoji: one glyph or a joined sequence, UTF-8

    // Shape: filled, with an optional outline inside its edge and an
    // optional linear gradient replacing the fill.
    ShapeKind shape = ShapeKind::Rectangle;
    Color fill = Color::White();
    float cornerRadius = 0;  // rounded rectangles
    Color outline = Color::Clear();
    float outlineWidth = 0;  // 0: no outline
    bool gradient = false;
    Color gradientFrom = Color::White(); // at the start edge...
    Color gradientTo = Color::White();   // ...to the opposite one
    float gradientAngle = 0; // degrees; 0 runs bottom to top, 90 left to right
    std::vector<Vec2> points; // polygon corners around the sprite's origin

    // Text: DejaVu Sans Bold; fontSize in pixels at 100 pixels per unit
    // (design pixels inside a canvas). wrapWidth in units, 0: only at "\n".
    std::string text;
    float fontSize = 40;
    Color textColor = kTextBlue;
    TextAlign align = TextAlign::Center;
    float wrapWidth = 0;

    std::string image; // Image: content path of a PNG
    std::shared_ptr<PixelTexture> texture; // Texture: shared with whoever paints it

    bool IsNone() const { return kind == SpriteKind::None; }
    bool operator==(const Sprite& o) const;

    static Sprite Emoji(std::string glyph, float height = 1);
    static Sprite Shape(ShapeKind kind, Vec2 size, Color fill = Color::White());
    static Sprite RoundedRect(Vec2 size, float cornerRadius, Color fill = Color::White());
    static Sprite Ellipse(Vec2 size, Color fill = Color::White());
    static Sprite Polygon(std::vector<Vec2> points, Color fill = Color::White());
    static Sprite Text(std::string text, float fontSize = 40, Color color = kTextBlue);
    static Sprite Image(std::string path);
    static Sprite FromTexture(std::shared_ptr<PixelTexture> texture);
};

} // namespace engine

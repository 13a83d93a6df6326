#pragma once
// How scene files write a sprite (include in the .cpp that describes a
// component with Sprite fields; it brings in the JSON library):
//
//   "🐶"                                          an emoji, 1 unit tall
//   {"emoji": "🐶", "size": 1.2}                  size: a number or [w, h]
//   {"shape": "roundedRectangle", "size": [4, 2], "cornerRadius": 0.4,
//    "fill": "#FFF3D6", "outline": "#B07A4F", "outlineWidth": 0.05,
//    "gradient": ["#BFE6FF", "#FFFFFF"], "gradientAngle": 0}
//   {"shape": "polygon", "points": [[0, 1], [1, -1], [-1, -1]], "fill": "#9ED67A"}
//   {"text": "Hello", "fontSize": 48, "color": "#23306E", "align": "center", "wrapWidth": 6}
//   {"image": "images/board.png", "size": [3, 2]}
//   null or ""                                    nothing
// Shapes: rectangle, roundedRectangle, ellipse, polygon; "name" labels any sprite.
#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"

ENGINE_ENUM_NAMES(engine::ShapeKind, {engine::ShapeKind::Rectangle, "rectangle"},
                  {engine::ShapeKind::RoundedRectangle, "roundedRectangle"}, {engine::ShapeKind::Ellipse, "ellipse"},
                  {engine::ShapeKind::Polygon, "polygon"})
ENGINE_ENUM_NAMES(engine::TextAlign, {engine::TextAlign::Left, "left"}, {engine::TextAlign::Center, "center"},
                  {engine::TextAlign::Right, "right"})
ENGINE_ENUM_NAMES(engine::SpriteKind, {engine::SpriteKind::None, "none"}, {engine::SpriteKind::Emoji, "emoji"},
                  {engine::SpriteKind::Shape, "shape"}, {engine::SpriteKind::Text, "text"},
                  {engine::SpriteKind::Image, "image"}, {engine::SpriteKind::Texture, "texture"})

namespace engine {

template <> struct FieldCodec<Sprite> {
    static constexpr const char* name = "sprite";
    // A broken sprite reports each problem and keeps what it read well; an
    // unreadable one is nothing (drawn as nothing, never a crash).
    static bool Read(const Json& j, Sprite& out, FieldContext& ctx);
    static Json Write(const Sprite& v);
};

} // namespace engine

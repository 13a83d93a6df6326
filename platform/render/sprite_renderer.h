#pragma once
// Draws a sprite at its object: the object's position, rotation and scale
// place it (a negative scale flips it), colour tints it. The colour is kept
// as set, alpha included, even beyond 0..1 (some games count alpha up to 3);
// drawing clamps it. Disabling the component hides the sprite.
#include "platform/render/sprite.h"
#include "platform/render/world_drawable.h"

namespace engine {

class SpriteRenderer : public WorldDrawable {
    ENGINE_COMPONENT(SpriteRenderer, WorldDrawable)
public:
    Sprite sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;

    void SetSprite(const Sprite& s) { sprite = s; }
    void SetAlpha(float a) { color.a = a; }
    float Alpha() const { return color.a; }

    // The sprite's box in world space (bounds of the turned box), for picking and layout.
    Rect WorldBounds() const;
    // The map from the sprite's own units to the world (flips included).
    Affine LocalToWorld() const;

    void Draw(DrawContext& ctx) override;
};

} // namespace engine

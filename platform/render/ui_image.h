#pragma once
// An interface image: a sprite drawn to fill its rectangle (shapes are drawn
// at the rectangle's size so corners stay round; emoji keep their aspect;
// images stretch unless preserveAspect), tinted by colour, and optionally
// only partly shown by a fill: horizontal (from the left or right), vertical
// (from the bottom or top) or radial (a clock hand sweeping from the bottom,
// right, top or left, clockwise unless told otherwise).
#include "platform/render/sprite.h"
#include "platform/render/ui_graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };
// Horizontal: Left/Right. Vertical: Bottom/Top. Radial: any of the four.
enum class FillOrigin { Bottom, Right, Top, Left };

class UiImage : public UiGraphic {
    ENGINE_COMPONENT(UiImage, UiGraphic)
public:
    Sprite sprite = Sprite::Shape(ShapeKind::Rectangle, {0, 0});
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1; // 0..1, clamped when drawn
    bool fillClockwise = true;

    void SetSprite(const Sprite& s) { sprite = s; }
    void SetFillAmount(float f) { fillAmount = f; }

    void DrawUi(DrawContext& ctx, const UiNode& node) override;

private:
    Sprite fitted; // the sprite at the rectangle's size, kept so its storage is reused frame to frame
};

} // namespace engine

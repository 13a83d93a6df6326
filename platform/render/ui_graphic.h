#pragma once
// The base of what an interface draws (images, texts): a colour, and whether
// it catches the pointer. A raycast target catches presses over its whole
// rectangle even where it is clear (an alpha-0 image still blocks what lies
// under it), so an invisible panel can guard the scene; switch raycastTarget
// off, disable the component or hide the object to let presses through.
#include "platform/core/component.h"
#include "platform/input/pointer_target.h"
#include "platform/render/draw_context.h"
#include "platform/render/ui_rect.h"

namespace engine {

class UiGraphic : public Component, public PointerTarget {
    ENGINE_COMPONENT(UiGraphic, Component)
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // A tint set by a button for its pressed or disabled look, on top of
    // color. Not saved.
    Color stateTint = Color::White();

    void SetAlpha(float a) { color.a = a; }
    float Alpha() const { return color.a; }

    // Draws into ctx, whose world is the canvas in design pixels.
    virtual void DrawUi(DrawContext& ctx, const UiNode& node) = 0;

    // On the pointer when raycastTarget is set and the point is inside the
    // rectangle and inside every scroll view around it; order is the draw order.
    bool HitTest(Vec2 screen, const CameraView& view, int& order) const override;
    // The same in canvas design pixels (y up).
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;

protected:
    Color DrawColor() const { return color * stateTint; }
};

// The map from a canvas's design pixels to screen (frame) pixels of a view.
Affine CanvasToScreen(const Canvas& canvas, const CameraView& view);

// Places sprite art in a node: sprite units are 100 design pixels, centred on the node's rectangle.
Affine UiArtToCanvas(const UiNode& node);

} // namespace engine

#pragma once
// Where an interface object sits inside its parent's rectangle, in design
// pixels: anchorMin and anchorMax pick a point (or, when they differ, a
// stretch) of the parent's rectangle; the object's local position moves its
// pivot from there (so position tweens move interface objects too); size is
// added to the stretch (with equal anchors it is simply the size). The
// object's rotation and scale turn and scale it about the pivot. An object
// under a canvas without a UiRect is a zero-size rectangle at its position.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

class Canvas;

class UiRect : public Component {
    ENGINE_COMPONENT(UiRect, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};

    // A drawing-only scale (a pressed button shrinks a little without
    // touching the scale that tweens animate). Not saved.
    float pressScale = 1;

    Vec2 AnchoredPosition() const { return GetObject().LocalPosition().XY(); }
    void SetAnchoredPosition(Vec2 p);
    // Stretches over the whole parent (anchors 0..1, no extra size).
    void FillParent();
};

// An interface object as laid out now: its rectangle in its own space
// (design pixels around its pivot) and the map from there to its canvas.
struct UiNode {
    const Canvas* canvas = nullptr; // nullptr: not under a canvas
    Rect rect;
    Affine toCanvas;
    bool Valid() const { return canvas != nullptr; }
};

// The node of a canvas object itself: its whole design rectangle.
UiNode CanvasNode(const Canvas& canvas);
// The node of obj given its parent's node. withPress: as drawn, with the
// pressed buttons' shrink (the pointer tests against the unpressed shape, so
// a press near a button's edge still clicks).
UiNode ChildNode(const UiNode& parent, const Object& obj, bool withPress = true);
// The node of any object, walking up to its canvas (invalid without one).
UiNode ResolveUiNode(const Object& obj, bool withPress = true);

} // namespace engine

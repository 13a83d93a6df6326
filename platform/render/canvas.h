#pragma once
// A screen-space interface root. Its objects are laid out in design pixels
// (1280 x 768 by default, origin at the lower left, y up) and the whole
// canvas is scaled onto the camera's letterboxed viewport, so the interface
// keeps its place on every window. Canvases draw after the world, in
// sortingOrder, then hierarchy order; a canvas inside another one is part of
// the outer one.
#include "platform/core/component.h"

namespace engine {

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, Component)
public:
    static constexpr float kDesignWidth = 1280, kDesignHeight = 768;

    Vec2 designSize{kDesignWidth, kDesignHeight};
    int sortingOrder = 0;

    // Makes sure the world keeps the interface's drawing order (RenderSystem).
    void OnEnable() override;

    // The outermost canvas above obj (obj included), or nullptr.
    static Canvas* RootOf(const Object& obj);
};

} // namespace engine

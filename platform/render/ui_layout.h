#pragma once
// Lays out the active children of an interface object: in a row
// (left to right), a column (top to bottom) or a grid of equal cells (rows
// from the top, left to right), inside padding and with spacing between
// them. Children keep their own sizes (grid cells set theirs); on the other
// axis they line up at the start, centre or end. With fitContent the
// object's own size grows or shrinks to hold them, along the row or column
// (the grid: its height), as a scroll view's content needs. The layout is
// redone at every frame's update and again at its end (the render system),
// so a drawn frame shows it laid out; it takes over the children's anchors
// and positions.
#include "platform/core/component.h"

namespace engine {

enum class LayoutKind { Horizontal, Vertical, Grid };
enum class LayoutAlign { Start, Center, End };

class UiLayout : public Component {
    ENGINE_COMPONENT(UiLayout, Component)
public:
    LayoutKind kind = LayoutKind::Vertical;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    Vec2 cellSize{100, 100}; // grid
    int columns = 0;         // grid: 0 fits as many as the width holds
    LayoutAlign align = LayoutAlign::Start;
    bool fitContent = false;

    void SetPadding(float all) { paddingLeft = paddingRight = paddingTop = paddingBottom = all; }
    // Places the children now.
    void Apply();

    void OnEnable() override;
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }
};

} // namespace engine

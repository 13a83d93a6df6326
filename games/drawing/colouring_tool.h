#pragma once
// ColouringTool: a tool of the colouring scene, a thing the child taps: the
// crayon that brings the picture's colours in, a pot of paint, the stamp or
// the eraser. A tap makes it the board's tool; the chosen tool shows its
// mark and stands a little larger.
#include "games/drawing/mode.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"

class ColouringBook;

class ColouringTool : public engine::Component {
    ENGINE_COMPONENT(ColouringTool, engine::Component)

public:
    static constexpr float kChosenScale = 1.15f;

    engine::Handle<ColouringBook> book;
    MODE mode = MODE::TEXT;
    engine::Color colour = engine::Color::White();
    int radius = 40;                     // brush radius in board pixels
    engine::Sprite stamp;                // printed by ADDTEXT
    engine::Handle<engine::Object> mark; // shown while chosen

    void OnCreate() override;
    void OnPointerDown(const engine::PointerEvent&) override;

    // Shows or hides the chosen look (the book calls it).
    void SetChosen(bool on);

private:
    engine::Vec3 restScale{1, 1, 1};
};

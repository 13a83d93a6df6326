#pragma once
// ColorDes: the two colour comparisons the brushes use, and a colour made
// more opaque. The component's own a and b are colours held for the scene.
#include "platform/core/component.h"
#include "platform/core/math.h"

class ColorDes : public engine::Component {
    ENGINE_COMPONENT(ColorDes, engine::Component)

public:
    engine::Color a = engine::Color::White();
    engine::Color b = engine::Color::White();

    // (r, g, b) closer than 0.1 (alpha ignored).
    static bool Compare(engine::Color x, engine::Color y);
    // The same with the limit f.
    static bool CompareValue(engine::Color x, engine::Color y, float f);
    // The colour with 0.5 added to its alpha when the alpha is below 1.
    static engine::Color ColorFaceUp(engine::Color input);
};

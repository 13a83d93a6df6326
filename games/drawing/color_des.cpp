#include "games/drawing/color_des.h"

#include "games/drawing/board_pixels.h"
#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(ColorDes)
void ColorDes::Describe(engine::TypeBuilder<ColorDes>& t) { t.Field("a", &ColorDes::a).Field("b", &ColorDes::b); }

bool ColorDes::Compare(engine::Color x, engine::Color y) { return drawing::SameColour(x, y); }
bool ColorDes::CompareValue(engine::Color x, engine::Color y, float f) { return drawing::SameColour(x, y, f); }
engine::Color ColorDes::ColorFaceUp(engine::Color input) { return drawing::FaceUp(input); }

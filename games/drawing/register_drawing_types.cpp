/*
 * Makes the component types of the drawing boards and the colouring scene known to the engine, the
 * board's base class ahead of the class derived from it.
 */
#include "games/drawing/register_drawing_types.h"

#include "games/drawing/color_des.h"
#include "games/drawing/colouring_book.h"
#include "games/drawing/colouring_tool.h"
#include "games/drawing/draw_controller.h"
#include "games/drawing/drawn_final.h"
#include "platform/core/type_builder.h"

void RegisterDrawingTypes() {
    using engine::RegisterType;
    RegisterType<DrawController>();
    RegisterType<DrawnFinal>();
    RegisterType<ColorDes>();
    RegisterType<ColouringBook>();
    RegisterType<ColouringTool>();
}

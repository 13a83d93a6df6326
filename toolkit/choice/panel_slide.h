#pragma once
// The motions of the category menus over the choice panels (the dog's
// dressing, the car's and the room's decoration): a panel slides along its
// local x into view and out of it, and a category menu scrolls its list
// through once when it has come in.
//
// Each slide first drops the panel's running slide without running its end
// (a slide out hides the panel when it ends): a panel pressed open while it
// is still sliding out stays open.
//
//   toolkit::SlidePanelIn(panel, 0, 0.5f, engine::Ease::InQuad);
//   toolkit::SlidePanelOut(panel, -200, 0.5f, engine::Ease::OutQuad); // then "ResetAnim" upward, hidden
#include "platform/tween/ease.h"

namespace engine {
class Object;
}

namespace toolkit {

// Shows the panel and slides it to local x `x`.
void SlidePanelIn(engine::Object* panel, float x, float seconds, engine::Ease ease);
// Slides the panel to local x `x`; at the end "ResetAnim" goes upward from it
// (nothing needs to answer) and it hides.
void SlidePanelOut(engine::Object* panel, float x, float seconds, engine::Ease ease);
// After `delay`, the vertical scroll position of the menu's ScrollView (the
// menu's own or a child's) runs from 0 to 1 (bottom to top) over `seconds`.
void ScrollMenuThrough(engine::Object* menu, float delay, float seconds);

} // namespace toolkit

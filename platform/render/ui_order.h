#pragma once
// The order the interface is drawn in: canvases by sortingOrder, then in
// hierarchy order; inside a canvas, each object before its children and
// children in order. A later one is drawn on top and takes the pointer first.
#include <vector>

#include "platform/core/world.h"
#include "platform/render/canvas.h"

namespace engine {

// Active, enabled outermost canvases of every open scene, first drawn first.
std::vector<Canvas*> SortedCanvases(const World& world);
// The object's place in that order (higher is on top); -1 when it is not
// under an active canvas. Worked out once per frame.
int UiDrawOrder(const Object& obj);

} // namespace engine

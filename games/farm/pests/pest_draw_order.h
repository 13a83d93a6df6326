#pragma once
// PestDrawOrder: the drawing order of a pest, a bird or a tool part. A
// skeleton sorts as one unit, so its order is the skeleton's; anything else
// is drawn by its sprite (SpriteAccess).
#include "platform/core/object.h"

namespace com::wrenlet::mirel::farm {

class PestDrawOrder {
public:
    PestDrawOrder() = delete;
    static int Get(const engine::Object* obj);
    static void Set(engine::Object* obj, int order);
};

} // namespace com::wrenlet::mirel::farm

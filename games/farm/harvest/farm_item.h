#pragma once
// FarmItem: one piece of harvested produce. Made by a tree's tap, it shows
// the produce's icon and on its first frame flies into the basket being
// filled, which counts it at once. With no basket it stays where it is.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class FarmItem : public engine::Component {
    ENGINE_COMPONENT(FarmItem, engine::Component)
public:
    engine::Handle<engine::Object> spriteRenderer; // empty: this object's sprite
    int index = 0;                                 // produce (tree) id

    void OnStart() override { MoveTo(); }
    void Init(int id);
    void MoveTo();

private:
    bool moved = false;
};

} // namespace com::wrenlet::mirel::farm

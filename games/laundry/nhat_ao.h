#pragma once
// NhatAo: a dirty garment the child picks up, in the sorting stage and in
// the washing stage. It drags as the toolkit's SpringBackItem (the press
// keeps its grab point, the garment rides at depth 10): pressed, it plays
// pick-up sound 0, shows its drop hint `hd` and lifts itself to sorting
// order 18 and its stain `ban` (its first child) to 19; released where
// nothing took it, drop sound 2, the hint goes and it bounces home in 0.3 s
// (InOutBounce), touchable again and back at its own orders on arrival.
// A basket or the drum that takes it while it is held calls Taken(): the
// hold ends there, so the later lift does nothing, and the hint goes with it.
#include "platform/core/handle.h"
#include "toolkit/drag/spring_back_item.h"

class NhatAo : public SpringBackItem {
    ENGINE_COMPONENT(NhatAo, SpringBackItem)

public:
    static constexpr int kHeldOrder = 18;

    engine::Handle<engine::Object> hd;  // drop hint, shown while held
    int startOder = 0;                  // the garment's sorting order at start
    engine::Handle<engine::Object> ban; // the stain overlay (first child)

    void OnStart() override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    // A target has the garment: no more dragging, no flight home.
    void Taken();
    bool keo() const { return isMove; }

protected:
    void Picked() override;
    void LetGo(bool released) override;
    void Home() override;
};

#pragma once
// NhatAo: a dirty garment the child picks up, in the sorting stage and in
// the washing stage; a chores tool (ChoresTool: touchable while its area is
// on, held at finger + offset at depth 10). Pressed: pick-up sound 0, its
// drop hint `hd` shows, it lifts itself to sorting order 18 and its stain
// `ban` (its first child) to 19. Let go where nothing took it: drop sound 2,
// the hint goes, it bounces home in 0.3 s (InOutBounce) and is touchable
// again, back at its own orders, when it arrives. A basket or the drum that
// takes it while it is held calls Taken(): it is out of play for good, its
// hint goes with it, and the later lift does nothing.
#include "games/chores/chores_tool.h"
#include "platform/core/handle.h"

class NhatAo : public ChoresTool {
    ENGINE_COMPONENT(NhatAo, ChoresTool)

public:
    static constexpr int kHeldOrder = 18;

    engine::Handle<engine::Object> hd;  // drop hint, shown while held
    int startOder = 0;                  // the garment's sorting order at start
    float posStart_x = 0, posStart_y = 0, posStart_z = 0;
    engine::Handle<engine::Object> ban; // the stain overlay (first child)

    void OnStart() override;
    void Taken();

protected:
    void Pressed() override;
    void Released(bool released) override;
    void Home() override;

private:
    void RestOrders();
};

#pragma once
// ThuHoach: the harvest step of a plot. Armed, the tree ripens and after
// 1 s shows its produce and a bubble; each tap then sends one piece into
// the baskets, maxStack + 1 pieces in all, and the tap after the last one
// picks the tree and adds the pieces that flew to the harvest list (every
// piece the child saw reaches the shop).
#include <vector>

#include "games/farm/sprite_access.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class OdatController;
class TextBox;

class ThuHoach : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(ThuHoach, engine::Component)
public:
    engine::Handle<TextBox> textBox;
    engine::Handle<engine::ContactArea> activedCollider2D; // tap area
    std::vector<engine::Handle<engine::Object>> iconList;  // produce shown on the tree
    engine::Handle<OdatController> odatController;
    int maxStack = 5;
    int countStack = 0;
    int piecesMade = 0; // the pieces the child saw fly; the harvest gets exactly these
    SpriteRef _sprite;
    bool isActived = false;
    bool isDone = false;

    void Init();
    void Show();
    void Press();
    void SwampItem();
    void Finish();
    bool IsDone() const { return isDone; }
    OdatController* Plot();
    // A tap now picks: armed and not yet picked.
    bool ReadyForTouch() const override { return isActived && !isDone; }

    void OnPointerDown(const engine::PointerEvent&) override { Press(); }

private:
    engine::Routine ShowLater();
};

} // namespace com::wrenlet::mirel::farm

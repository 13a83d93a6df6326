#pragma once
// DirtyItem: a piece of rubbish in the yard. Dragged onto the open bin and
// let go, it goes in; anywhere else it glides back. Pressed before the bin
// is open (it cannot be taken yet), it wiggles and the hint shows the bin.
#include "games/farm/sprite_access.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class ItemDrag;
class ThungRac;

class DirtyItem : public engine::Component {
    ENGINE_COMPONENT(DirtyItem, engine::Component)
public:
    SpriteRef sprite;
    engine::Handle<ThungRac> _thungRac;
    engine::Handle<ThungRac> _thungRacOut;
    bool isDone = false;

    void OnStart() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;
    void OnPointerDown(const engine::PointerEvent&) override;

    void Init();
    void StartDrag();
    void EndDrag();
    void StopDrag();
    void ActiveItem(ThungRac& thungRac);
    void ShowHand() {}
    bool IsDone() const { return isDone; }

private:
    ItemDrag* Drag() const;
    bool subscribed = false;
};

} // namespace com::wrenlet::mirel::farm

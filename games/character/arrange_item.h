#pragma once
// ArrangeItem: an item of the placing mode. A second after it first shows it
// can be carried; held over the TargetActive of its own id it lights that
// target up, and let go there it is placed: the target takes its colours,
// the item is gone for good and the manager counts it. Let go anywhere
// else, it flies back and its target fades to the faint shadow.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace com::wrenlet::mirel::dance {

class BaseSetupMananger;
class ItemDrag;
class TargetActive;

class ArrangeItem : public engine::Component {
    ENGINE_COMPONENT(ArrangeItem, engine::Component)
public:
    static constexpr float kWakeSeconds = 1;

    engine::Handle<ItemDrag> itemDrag;
    int itemId = 0;
    engine::Handle<BaseSetupMananger> setupMananger;
    engine::Handle<TargetActive> itemTarget;
    bool isActive = false;
    bool focusTarget = false;

    int ItemId() const { return itemId; }

    void OnCreate() override;
    void OnStart() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;

    void SetActive();
    void Actived();
    void DeactiveItem();
    void StartDrag();
    void StopDrag();
    void EndDrag() {}

private:
    engine::Routine Wake();
    // The target of this item's id under the contact, if it still waits for it.
    TargetActive* OwnTargetIn(engine::ContactArea& other) const;
};

} // namespace com::wrenlet::mirel::dance

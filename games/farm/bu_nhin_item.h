#pragma once
// BuNhinItem: an item placed once on its own spot (the scarecrow, the water
// pump). It slides in and wiggles; while it is held its spot lights up; the
// moment it touches its spot it vanishes into it and the spot takes over.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/tween/sequence.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class ItemDrag;
class ItemTarget;

class BuNhinItem : public engine::Component {
    ENGINE_COMPONENT(BuNhinItem, engine::Component)
public:
    engine::Handle<engine::Object> strawTarget; // the spot's object
    engine::Vec3 moveTo;
    engine::Handle<engine::Object> handEffect;
    float wiggleDegrees = 2;
    float pulseScale = 0;
    engine::Sequence sequence;
    bool used = false;

    void OnStart() override;
    void OnContactEnter(engine::ContactArea& other) override;

    void Actived();
    void StartDrag();
    void StopDrag();
    void EndDrag();
    void ActiveItem(ItemTarget& target);
    void RunIdleAnim();
    void DefaultIdle();

private:
    ItemDrag* Drag() const;
    engine::ContactArea* OwnBox() const;
    engine::ContactArea* SpotBox() const;
    bool subscribed = false;
};

} // namespace com::wrenlet::mirel::farm

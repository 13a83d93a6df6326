#pragma once
// The pieces of the uniform mode. ItemUniform: a piece waiting in the bar;
// carried, it opens its own spot on the boy; over the spot the boy shows it
// as a silhouette, let go there it is put on. BoxUniform: a piece's spot,
// open only while its piece is carried. ItemUIUniform and ChildBox are
// markers without behaviour.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::dance {

class ItemDrag;

class BoxUniform : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(BoxUniform, engine::Component)
public:
    int itemId = 0;
    engine::Handle<engine::ContactArea> collider2d;
    bool isActived = false;

    int ItemId() const { return itemId; }
    int GetId() const { return itemId; }
    bool IsActived() const { return isActived; }

    void SetActived();
    void SetCollider(bool enabled);
    bool ReadyForTouch() const override { return !isActived; }
};

class ItemUniform : public engine::Component {
    ENGINE_COMPONENT(ItemUniform, engine::Component)
public:
    engine::Handle<ItemDrag> itemDrag;
    int itemId = 0;
    engine::Handle<BoxUniform> boxUniform;
    bool isActive = false;

    int ItemId() const { return itemId; }

    void OnCreate() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;

    void Actived();
    void DeactiveItem();
    void StartDrag();
    void StopDrag();
    void EndDrag();
};

class ChildBox : public engine::Component {
    ENGINE_COMPONENT(ChildBox, engine::Component)
};

} // namespace com::wrenlet::mirel::dance

class ItemUIUniform : public engine::Component {
    ENGINE_COMPONENT(ItemUIUniform, engine::Component)
};

#pragma once
// ItemDragBox: a contact area's forwarder. It sits on a part of a larger
// item (a child with its own area) and hands every contact that begins there
// to whoever set onChildContact, with the other area. m_TargetTag is held
// for the scenes; the box does not read it. The callback may be unset; a
// callback that outlives what it captured must check its handles.
#include <functional>
#include <string>

#include "platform/core/component.h"

class ItemDragBox : public engine::Component {
    ENGINE_COMPONENT(ItemDragBox, engine::Component)

public:
    std::string m_TargetTag;
    std::function<void(engine::ContactArea& other)> onChildContact;

    void OnContactEnter(engine::ContactArea& other) override {
        if (onChildContact) onChildContact(other);
    }
};

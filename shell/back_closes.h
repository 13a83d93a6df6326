#pragma once
// BackCloses: marks a popup that the back key closes. Put on the popup's
// root; closeEvent is what its own close control does (the back key must
// never leave a popup open with a way out only by touch). When several are
// open, the back key closes the one drawn on top.
#include "platform/core/component.h"
#include "platform/core/event.h"

class BackCloses : public engine::Component {
    ENGINE_COMPONENT(BackCloses, engine::Component)

public:
    engine::Event<> closeEvent;

    void Close() { closeEvent.Invoke(); }

    // The open popup the back key goes to, or none: the one that takes a
    // press at the centre of the screen, else the last one found open.
    static BackCloses* Topmost(engine::World& world);
};

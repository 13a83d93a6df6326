#pragma once
// LayoutGroup: an interface area stretched over its parent whose top edge
// sits paddingTop design pixels below the parent's, so what it holds moves
// down to leave room above it (the banner). Relayout applies a changed
// padding at once.
#include "platform/core/component.h"

class LayoutGroup : public engine::Component {
    ENGINE_COMPONENT(LayoutGroup, engine::Component)

public:
    int paddingTop = 0;

    void OnCreate() override { Relayout(); }
    void SetPaddingTop(int padding);
    void Relayout();
};

#pragma once
// TextBox: the tap bubble above a plot that invites the next step. It grows
// in the first time it is shown; a press on it fires OnClick.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace com::wrenlet::mirel::farm {

class TextBox : public engine::Component {
    ENGINE_COMPONENT(TextBox, engine::Component)
public:
    engine::Event<> OnClick;

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent&) override { Press(); }
    void Press();
};

} // namespace com::wrenlet::mirel::farm

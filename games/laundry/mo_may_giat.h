#pragma once
// MoMayGiat: the washing machine's closed door at the start of a wash. On
// activation it waits 2 s, then shows its hint and can be pressed (the hint
// goes again 2 s later). The one press that counts opens it: click 7, a
// voice, its own picture hidden and the open door `CanhtuMo` shown, a
// sparkle, and the garments `ao` become touchable; 1 s later it is gone.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class MoMayGiat : public engine::Component {
    ENGINE_COMPONENT(MoMayGiat, engine::Component)

public:
    engine::Handle<engine::Object> CanhtuMo; // the open door
    engine::Handle<engine::Object> hd;
    engine::TemplateRef effect;
    bool bam = false; // may be pressed
    std::vector<engine::Handle<engine::Object>> ao;

    void OnEnable() override;
    void OnPointerDown(const engine::PointerEvent& e) override;

private:
    engine::Routine bathd();
};

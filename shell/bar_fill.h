#pragma once
// BarFill: the loading bar's run. Enabled, it fills its image from empty to
// full over `duration` seconds.
#include "platform/core/component.h"

class BarFill : public engine::Component {
    ENGINE_COMPONENT(BarFill, engine::Component)

public:
    float duration = 2;

    void OnEnable() override;
};

#pragma once
// IdlePulse: a gentle, endless grow-and-shrink that tells a child "touch me"
// (the Play button, the activity buttons). It scales its object between 1
// and `amount` times its size, `period` seconds per breath.
#include "platform/core/component.h"

class IdlePulse : public engine::Component {
    ENGINE_COMPONENT(IdlePulse, engine::Component)

public:
    float amount = 1.08f;
    float period = 1.2f;
    float delay = 0;

    void OnEnable() override;
    void OnDisable() override;
};

#pragma once
// OneTime: counts the launch ("GameOpen") on its first frame. It belongs in
// the first scene of a run; should that scene open again, the launch is not
// counted twice.
#include "platform/core/component.h"

class OneTime : public engine::Component {
    ENGINE_COMPONENT(OneTime, engine::Component)

public:
    void OnStart() override;
};

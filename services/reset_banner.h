#pragma once
// ResetBanner: hides the banner on its first frame (scenes without banner room).
#include "platform/core/component.h"

class ResetBanner : public engine::Component {
    ENGINE_COMPONENT(ResetBanner, engine::Component)

public:
    void OnStart() override;
};

#pragma once
// LocalDownload: on its first frame fetches the bathroom and bedroom scenes
// ahead of use, when the bathroom's content is not on the device yet.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/routine.h"

class LocalDownload : public engine::Component {
    ENGINE_COMPONENT(LocalDownload, engine::Component)

public:
    void OnStart() override;

private:
    engine::Routine Fetch();
};

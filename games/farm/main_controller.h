#pragma once
// MainController: the guide character. It walks in and out between stages
// and talks ("idle2" once, then "idle" again 3.3 s later).
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace com::wrenlet::mirel::farm {

class MainController : public engine::Component {
    ENGINE_COMPONENT(MainController, engine::Component)
public:
    static constexpr float kTalkSeconds = 3.3f;

    engine::Handle<engine::Object> skeletonAnimation; // may be absent
    engine::Vec3 moveFrom; // off stage (world)
    engine::Vec3 moveTo;   // on stage (world)
    bool isTalking = false;

    void Show();
    void Hiden();
    void PlayTalk();
    void PlayAnimationSpine(const std::string& name, bool loop);

private:
    engine::Routine Talk();
};

} // namespace com::wrenlet::mirel::farm

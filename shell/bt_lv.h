#pragma once
// BtLv: a level button on a world area. A press bounces it and, 0.4 s later,
// writes its scene into Loading::nameLv; 0.3 s after that the loading overlay
// shows and the background hides. With forTest it opens its scene at once.
// One press per scene: the area is switched off by the press.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class BtLv : public engine::Component {
    ENGINE_COMPONENT(BtLv, engine::Component)

public:
    engine::Handle<engine::Object> Loadingthanh;
    engine::Handle<engine::Object> bg;
    int numberSound = 0;
    std::string tenlv;
    bool forTest = false;

    void OnPointerDown(const engine::PointerEvent& e) override;

private:
    engine::Routine Leave();
};

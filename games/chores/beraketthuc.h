#pragma once
// beraketthuc (the character comes out at the end): the last stage of every
// chores scene, on the character object (it carries NVC). Once activated:
// 2 s later the character walks to postarget (0.6 s, linear); 1.2 s after
// that the closing effect plays where the loading overlay is (or at
// effectAt, for an overlay on the interface canvas), the character
// reacts, says goodbye (callSoundNhanVatRa(2)) and "select" is set as the
// scene to open; 4 s later the loading overlay comes up and the background
// hides. The way always leads back to "select": the name is set again as
// the overlay comes up, so nothing written in the meantime takes the child
// elsewhere.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class beraketthuc : public engine::Component {
    ENGINE_COMPONENT(beraketthuc, engine::Component)

public:
    static constexpr float kComeOutDelay = 2;
    static constexpr float kWalkSeconds = 0.6f;
    static constexpr float kGoodbyeDelay = 1.2f;
    static constexpr float kLeaveDelay = 4;

    engine::Handle<engine::Object> postarget; // where the character stops
    engine::Handle<engine::Object> bgCurrent; // hidden at the very end
    engine::Handle<engine::Object> thanhload; // the loading overlay (Loading)
    engine::TemplateRef effect;               // the closing effect ("ketthucman")
    engine::Handle<engine::Object> effectAt;  // where it plays when the overlay is on the canvas; may be none

    void OnEnable() override;

private:
    engine::Routine raCUoi();
    bool ran = false;
};

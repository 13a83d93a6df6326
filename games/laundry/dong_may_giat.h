#pragma once
// dongmaygiat: closes the washing machine. It sits on the open door,
// switched off until the drum is full; once on it shows its hint after 1 s.
// A press closes the door: the hint goes, a voice and click 7, a burst at
// the closed door `canhtudong`, which shows while the open one hides and
// stops taking presses; 1 s later the detergent bottle `botgiat` comes to
// life (its DoNuocGiat) and the open door is gone.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class dongmaygiat : public engine::Component {
    ENGINE_COMPONENT(dongmaygiat, engine::Component)

public:
    engine::Handle<engine::Object> canhtudong; // the closed door
    engine::Handle<engine::Object> hd;         // may be none
    engine::Handle<engine::Object> botgiat;    // the detergent bottle
    engine::TemplateRef effect;                // "EffectHoanThanh"

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void next();

private:
    bool closed = false;
    engine::Routine batHD();
    engine::Routine nextLater();
};

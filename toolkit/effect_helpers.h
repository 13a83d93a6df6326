#pragma once
// Timed effects and self-removal. Glow: its sprite breathes between full
// and 0.3 alpha, 2 s each way. CheckBox: a press punches its scale.
// AutoDestroy: removes its object `delayTime` seconds after it appears;
// DestroyEffect: the same after 2 s. EffectFinish: after `delay` seconds,
// a copy of its effect template appears where it is.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class Glow : public engine::Component {
    ENGINE_COMPONENT(Glow, engine::Component)

public:
    void OnStart() override;
};

class CheckBox : public engine::Component {
    ENGINE_COMPONENT(CheckBox, engine::Component)

public:
    void OnPointerDown(const engine::PointerEvent& e) override;
};

class AutoDestroy : public engine::Component {
    ENGINE_COMPONENT(AutoDestroy, engine::Component)

public:
    float delayTime = 3;
    void OnStart() override;
};

class DestroyEffect : public engine::Component {
    ENGINE_COMPONENT(DestroyEffect, engine::Component)

public:
    void OnStart() override;
};

class EffectFinish : public engine::Component {
    ENGINE_COMPONENT(EffectFinish, engine::Component)

public:
    engine::TemplateRef m_FinishFXPB;
    float delay = 0;

    void OnStart() override;

private:
    engine::Routine Play();
};

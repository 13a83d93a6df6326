#pragma once
// BuongGiat: the washing machine's drum. On activation it waits 2 s, shows
// its pick-up hint and opens (its area on); the hint is gone 2 s later.
// A garment of the wash (tag "Bot") that touches the open drum is taken:
// both areas off, drop sound 2, it shrinks to 0.7, flies into the drum at a
// random angle (0.3 s) and becomes the drum's child, so it turns with it;
// at 0.3 s a sparkle and a voice, at 1.3 s the drum takes the next one. The
// fourth garment lets the child close the door (`canhtu` and its
// dongmaygiat) 0.3 s later. giat() starts the drum turning the first time
// and stops it every time after.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "toolkit/next_touch.h"

class BuongGiat : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(BuongGiat, engine::Component)

public:
    static constexpr int kGarments = 4;

    int z = 0;
    int Count = 0;
    engine::TemplateRef effect;            // "EffectChonDcAoBadRoom"
    engine::Handle<engine::Object> hdlay;  // pick-up hint
    engine::Handle<engine::Object> hdDat;  // drop hint, hidden on the first garment
    engine::Handle<engine::Object> canhtu; // the open door, with the disabled dongmaygiat
    bool batgiat = true;

    void OnEnable() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void giat();
    bool Open() const;
    // Not while it takes a garment.
    bool ReadyForTouch() const override { return Open(); }

private:
    engine::Routine batbox();
    engine::Routine next(engine::Handle<engine::Object> garment);
};

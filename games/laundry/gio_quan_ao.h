#pragma once
// GioQuanAoTrang and GioQuanAoMau: the white-clothes and the coloured-clothes
// baskets of the sorting stage, the same but for the tag they take
// ("AoTrang", "AoMau"). A garment of the basket's tag that touches it (held
// or not) is taken: its hint and the basket's go, both areas are off, it
// flies to `target` spinning two turns (0.2 s, pop sound 3), then at 0.3 s
// settles (drop sound 2) into a random place and angle in the basket (0.4 s)
// and becomes the basket's child; at 0.8 s a burst, the basket takes the
// next one and the sorting counts one (nextBuoc1). A garment of the other
// colour is ignored and flies home when let go.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "toolkit/next_touch.h"

class GioQuanAo : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(GioQuanAo, engine::Component)

public:
    engine::Handle<engine::Object> target; // the drop point above the basket
    float x = 0, y = 0;                    // the resting place of the current garment
    int z = 0;                             // its resting angle (degrees)
    engine::TemplateRef effect;            // "EffectHoanThanh"
    engine::Handle<engine::Object> hd;     // the basket's hint, hidden on the first delivery

    void OnContactEnter(engine::ContactArea& other) override;
    virtual const std::string& AcceptedTag() const = 0;
    // Not while it places a garment.
    bool ReadyForTouch() const override;

private:
    engine::Routine next(engine::Handle<engine::Object> garment);
};

class GioQuanAoTrang : public GioQuanAo {
    ENGINE_COMPONENT(GioQuanAoTrang, GioQuanAo)
public:
    const std::string& AcceptedTag() const override;
};

class GioQuanAoMau : public GioQuanAo {
    ENGINE_COMPONENT(GioQuanAoMau, GioQuanAo)
public:
    const std::string& AcceptedTag() const override;
};

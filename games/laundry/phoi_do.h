#pragma once
// The hanging stage: four washed garments (LayQuanAoPhoi, tag "par") lie in
// the basket, small and askew; four pegs on the line (NhanQuanAoPhoi) take
// them.
//
// LayQuanAoPhoi is a chores tool (ChoresTool): pressed, pop sound 1,
// its hint shows and it straightens out to full size (0.3 s); let go where
// no peg took it, sound 3, it goes back to its place, angle and size
// (0.3 s) and then takes presses again.
//
// NhanQuanAoPhoi, a free peg, hangs the garment that touches it while it is
// dragged: a voice, a burst, the peg takes no more, its picture becomes the
// garment's and the garment is gone. The fourth garment hung shows the next
// screen `mantiep` 1 s later. `tong` counts the garments of this visit; the
// loading screen, the list button and the scene's start put it back to 0.
// A garment is hung once: the first peg switches its area off, and a peg
// passes over a garment whose area is off or that is already going.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "games/chores/chores_tool.h"

class LayQuanAoPhoi : public ChoresTool {
    ENGINE_COMPONENT(LayQuanAoPhoi, ChoresTool)

public:
    engine::Handle<engine::Object> hd; // hint shown while held
    float scaleCurrent_x = 1, scaleCurrent_y = 1, scaleCurrent_z = 0;
    float posStart_x = 0, posStart_y = 0, posStart_z = 0;
    float rotationStart_x = 0, rotationStart_y = 0, rotationStart_z = 0;

    void OnStart() override;

protected:
    void Pressed() override;
    void Released(bool released) override;
    void Home() override;
};

class NhanQuanAoPhoi : public engine::Component {
    ENGINE_COMPONENT(NhanQuanAoPhoi, engine::Component)

public:
    static constexpr int kGarments = 4;
    static int tong;

    engine::TemplateRef effect;             // "EffectHoanThanh"
    engine::Handle<engine::Object> mantiep; // the next screen

    void OnContactEnter(engine::ContactArea& other) override;
    void next();
    bool Holds() const { return holds; }

private:
    bool holds = false;
    engine::Routine nextLater();
};

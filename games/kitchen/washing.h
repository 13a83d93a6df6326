#pragma once
// The dish washing (the kitchen's third stage), what the hands act on.
//
// XitBot (squirt foam), on the small bowl of the soap stage: while the
// bottle (object named "ChaiDau") touches it, it squeezes (its own sound
// source) and the bottle wobbles; the first touch shows the foam (bot). It
// counts every physics step of contact, across lift-offs; on the 100th: the
// effect, the talk voice, the squeeze and the bottle stop, the hand is
// locked (xong), and 1 s later the soap pair goes down; 1 s after that the
// washing pair (tayruabat) comes and the soap stage (chenlay, tayxitbot)
// goes. Lifting the bottle off stops the sound, and the wobble 0.2 s later.
//
// Chen (small bowl, or any dish that is scrubbed): while the sponge (object
// named "Mutlau") rubs it, the sponge's sound plays and the foam bot shows.
// It counts the physics steps of rubbing, its dirt (ban) fading as it goes;
// at scrubSteps (1.5 s) the dish is clean and its tap box (tiep) is
// activated, once.
//
// The tap boxes (BoxBatNuoc for a dish that is followed by another one,
// BoxBatNuocDiaVuong for the square plate, the last): activated, the
// character talks and the hand is locked; 0.5 s: the hint over the tap;
// 0.5 s: the hand is given back and the valve shows how it turns
// ("huongdan"); 0.5 s: the hint goes and the tap takes its one press. The
// press opens the valve ("monuoc"), the water runs and the foam dies out;
// 4 s (3 s for the plate) later the valve closes ("dongnuoc"); 0.5 s: the
// water stops, sparkle, talk; 0.5 s: the hands go down; 1 s later the rinsed
// dish (chensach) and the next one waiting on the counter (batban) go, the
// next one appears in the hand (battrentay) and the hands come up; 0.5 s
// later the tap box goes. The plate's box also locks the hand at the press,
// and after the hands went down it activates the next stage (buoctiep).
#include "games/chores/press_once.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "toolkit/next_touch.h"

class XitBot : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(XitBot, engine::Component)

public:
    static constexpr int kSteps = 100;

    engine::Handle<engine::Object> bot;       // foam on the bowl
    engine::Handle<engine::Object> tayxitbot; // the soap pair, gone at the end
    engine::Handle<engine::Object> tayruabat; // the washing pair, activated at the end
    engine::Handle<engine::Object> chenlay;   // the small bowl of the soap stage, gone at the end
    int Count = 0;
    engine::TemplateRef effect; // "EffectChonDcAoBadRoom"

    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactStay(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;
    bool ReadyForTouch() const override { return Count < kSteps; }

private:
    engine::Routine buoc2();
    engine::Routine tatAni(engine::Handle<engine::Object> bottle);
};

class Chen : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(Chen, engine::Component)

public:
    engine::Handle<engine::Object> bot;  // foam, shown at the first rub
    int scrubSteps = 75;                 // physics steps of rubbing until clean
    int Count = 0;
    engine::Handle<engine::Object> tiep; // this dish's tap box
    engine::Handle<engine::Object> ban;  // the dirt; fades as the dish is scrubbed (may be none)

    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactStay(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;
    bool ReadyForTouch() const override { return Count < scrubSteps; }
};

// What the two tap boxes share.
class TapBox : public ChoresPressOnce {
    ENGINE_COMPONENT(TapBox, ChoresPressOnce)

public:
    engine::Handle<engine::Object> hd;         // the hint over the tap
    engine::Handle<engine::Object> van;        // the valve (Animator)
    engine::Handle<engine::Object> nuoc;       // running water
    engine::Handle<engine::Object> botxaphong; // the foam bubbles on the dish
    engine::TemplateRef effect;                // "EffectChonDcAoBadRoom"

    void OnEnable() override;

protected:
    void Pressed() override;
    virtual float WaterSeconds() const = 0;
    virtual void AtPress() {}
    // After the hands went down and 1 s: swap the dish, or hand over.
    virtual engine::Routine AfterRinse() = 0;
    void Valve(const char* trigger);

private:
    engine::Routine tiep();
    engine::Routine tatnuoc();
    bool ran = false;
};

class BoxBatNuoc : public TapBox {
    ENGINE_COMPONENT(BoxBatNuoc, TapBox)

public:
    engine::Handle<engine::Object> batban;     // the next dish waiting on the counter
    engine::Handle<engine::Object> battrentay; // the next dish in the hand
    engine::Handle<engine::Object> chensach;   // the rinsed dish

protected:
    float WaterSeconds() const override { return 4; }
    engine::Routine AfterRinse() override;
};

class BoxBatNuocDiaVuong : public TapBox {
    ENGINE_COMPONENT(BoxBatNuocDiaVuong, TapBox)

public:
    engine::Handle<engine::Object> buoctiep; // the next stage

protected:
    float WaterSeconds() const override { return 3; }
    void AtPress() override;
    engine::Routine AfterRinse() override;
};

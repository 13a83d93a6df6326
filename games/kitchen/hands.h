#pragma once
// The two big hands of the dish washing (the kitchen's third stage).
//
// ControllerHand (the pair holding the dish soap; ControllerHand::thutay)
// and ControllerHandruabat (the washing pair; ControllerHandruabat::
// tayruabat): activated, each records where it waits, slides up to (0, 0)
// (1 s, OutQuart; the soap pair after 2 s, the washing pair after 1 s, both
// with callSoundGame(1)) and 1.1 s later hands its right hand to the child.
// tayXuong() takes the pair down to where it waited (1 s, InOutQuart),
// tayLen() up again (1 s, OutQuart); the washing pair's tayLen() also
// quiets and shows the sponge and gives the right hand back 1 s later.
//
// KeoTayPhai (drag the right hand; KeoTayPhai::tayphai is the hand in use):
// switched off in the scene until its pair hands it over; then it records
// its home (where it is on screen). Pressed it pops (callSoundGame(0)); it
// follows the finger without an offset, never above y = 0.86, at depth 10;
// let go, it clicks (callSoundGame(2)), glides home (0.3 s, OutQuart) and is
// touchable again when home. xong() locks it (home, untouchable; a return to
// play still pending is cancelled); tiep() gives it back.
#include <vector>

#include "games/chores/chores_tool.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class KeoTayPhai : public ChoresTool {
    ENGINE_COMPONENT(KeoTayPhai, ChoresTool)

public:
    static engine::Handle<KeoTayPhai> tayphai;
    static constexpr float kTopY = 0.86f;
    static constexpr float kHomeSeconds = 0.3f;

    float posStart_x = 0, posStart_y = 0, posStart_z = 0;
    // For the hint: where the hand's tool (tip) should go, the first that
    // still needs it (the small bowl, then each dish).
    std::vector<engine::Handle<engine::Object>> targets;
    engine::Handle<engine::Object> tip;

    void OnStart() override;
    void xong();
    void tiep();

protected:
    engine::Vec3 HeldPosition(engine::Vec3 finger) const override;
    void Pressed() override;
    void Released(bool released) override;
};

// What the two pairs share.
class HandPair : public engine::Component {
    ENGINE_COMPONENT(HandPair, engine::Component)

public:
    static constexpr float kSlideSeconds = 1;
    static constexpr float kHandOverDelay = 1.1f;

    float posStart_x = 0, posStart_y = 0, posStart_z = 0;
    engine::Handle<engine::Object> tayphai; // the right hand (KeoTayPhai)

    void OnEnable() override;
    void tayXuong();
    virtual void tayLen();

protected:
    virtual void Register() = 0;
    virtual float StartDelay() const = 0;
    KeoTayPhai* Hand() const;

private:
    engine::Routine batdau();
    bool ran = false;
};

class ControllerHand : public HandPair {
    ENGINE_COMPONENT(ControllerHand, HandPair)

public:
    static engine::Handle<ControllerHand> thutay;

protected:
    void Register() override { thutay = this; }
    float StartDelay() const override { return 2; }
};

class ControllerHandruabat : public HandPair {
    ENGINE_COMPONENT(ControllerHandruabat, HandPair)

public:
    static engine::Handle<ControllerHandruabat> tayruabat;

    engine::Handle<engine::Object> mutlau; // the sponge

    void tayLen() override;

protected:
    void Register() override { tayruabat = this; }
    float StartDelay() const override { return 1; }

private:
    engine::Routine batboxtay();
};

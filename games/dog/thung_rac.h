#pragma once
// ThungRac: the rubbish bin of the dog toilet (not the farm's). It slides in
// from x = -10 with its hand hint showing. A tap opens it (trigger "Open");
// open, it takes each bag (tagged "Tui") that touches it: the bag goes, the
// bin's bag animation (TuiRac_) replays, hearts, a thud; with the third bag
// it is full. A tap on the full bin closes it (trigger "Close", its area
// off so it closes once); 1 s later it slides to x = -5 (0.5 s) and 1 s
// after that the bath starts. A bag dropped on the closed bin is not taken, and a tap
// on the open bin that is not full does nothing. (The farm's bin is
// farm.ThungRac.)
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class Animator;
}

class ThungRac : public engine::Component {
    ENGINE_COMPONENT(ThungRac, engine::Component)

public:
    enum State { Closed = 0, Open = 1, Full = 2 };
    static constexpr float kFromX = -10;
    static constexpr float kAwayX = -5;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kTakeDelay = 0.1f;

    engine::Handle<engine::Animator> animator; // "Open", "Close"
    int stateAnim = Closed;
    engine::Handle<engine::Object> EffectHand;
    engine::Handle<engine::Object> TuiRac_;
    int counRac = 0;

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnContactEnter(engine::ContactArea& other) override;

private:
    engine::Routine TakeBag();
    engine::Routine GoAway();
};

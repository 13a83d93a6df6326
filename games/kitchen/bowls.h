#pragma once
// The bowls into the sink (the kitchen's second stage).
//
// NhatBatVaoBon (pick up a bowl into the basin), on each dirty bowl (tag
// "DoChoi"): pressed, it pops (callSoundGame(0)), hides its glow (bong) and
// is drawn above the rest (15, its dirt ban 16); it follows the finger at
// depth 10. Let go away from the basin it thuds (callSoundGame(1)) and
// glides home (0.3 s); 0.3 s later it is touchable again, its sorting
// orders and glow back. The basin takes it with kodckeo(): out of play for
// good, and 0.2 s later drawn under the basin's rim (StartOder - 30, - 29).
//
// ChauRua (wash basin): takes one bowl at a time. A bowl that touches it
// (even while still held) spins and shrinks onto postarget (0.3 s), then
// splashes (callSoundGame(4)) down to a random place in the basin (0.5 s);
// then the basin takes the next bowl, the character talks, the effect plays,
// and the eighth bowl activates the next stage (chuyenbuoc), once.
#include "games/chores/chores_tool.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class NhatBatVaoBon : public ChoresTool {
    ENGINE_COMPONENT(NhatBatVaoBon, ChoresTool)

public:
    static constexpr float kHomeSeconds = 0.3f;
    static constexpr float kSinkOrderDelay = 0.2f;
    static constexpr int kHeldOrder = 15;
    static constexpr int kSunk = 30;

    float posStart_x = 0, posStart_y = 0, posStart_z = 0;
    int StartOder = 0;
    engine::Handle<engine::Object> ban;    // the dirt overlay
    engine::Handle<engine::Object> bong;   // a glow while it waits; may be none
    engine::Handle<engine::Object> chauRua; // where it goes, for the hint; may be none

    void OnStart() override;
    // The basin has it: no more dragging, no return home.
    void kodckeo();

protected:
    void Pressed() override;
    void Released(bool released) override;
    void Home() override;

private:
    void SetOrders(int bowl, int dirt);
    engine::Routine setOderOP();
};

class ChauRua : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(ChauRua, engine::Component)

public:
    static constexpr int kBowls = 8;
    static constexpr float kDropSeconds = 0.3f;
    static constexpr float kSettleSeconds = 0.5f;

    engine::Handle<engine::Object> postarget;  // the drop point above the basin
    float x = 0, y = 0;                        // the current bowl's resting place
    engine::TemplateRef effect;                // on each accepted bowl
    engine::Handle<engine::Object> chuyenbuoc; // the next stage
    int Count = 0;

    void OnContactEnter(engine::ContactArea& other) override;
    bool ReadyForTouch() const override;

private:
    engine::Routine habat(engine::Handle<engine::Object> bowl);
};

#pragma once
// The ironing stage.
//
// Controllerla (the ironing board, reached through Controllerla::laao)
// brings the four garments `ao` one at a time, in random order, each once:
// 0.1 s after the pick the garment becomes the board's child, at 1.5 s it
// slides onto the board (0.3 s), at 1.8 s its wrinkle (its first child,
// tag "DoChoi") can be ironed. Tiep() sends the ironed one, turned, to the
// pile `target2` and brings the next; after the last, `bera` (the ending)
// comes, once. The pick draws from the garments still waiting, however
// many the scene gives.
//
// KeoBanLa (the iron, KeoBanLa::banla) can be taken 3 s after it starts.
// Held, its hot plate `boxLa` (first child) shows; let go, the plate hides
// and it glides home (0.3 s), touchable again on arrival. ReleaseStep() is
// that release, also used while the child still holds it.
//
// boxla (the hot plate): over a wrinkle its steam `khoi` shows and each
// physics step fades the wrinkle by 0.0075 (134 steps from full). Lifted
// off, the steam stops and the wrinkle keeps its alpha. At 0 or below: a
// voice, the iron goes home though still held, a burst at the wrinkle, the
// wrinkle goes, and 0.5 s later the board takes the next garment (bo()).
// The steam stops whenever the plate is put away, and at the end of a
// wrinkle, without waiting for the contact to report its end.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "games/chores/chores_tool.h"

class Controllerla : public engine::Component {
    ENGINE_COMPONENT(Controllerla, engine::Component)

public:
    static engine::Handle<Controllerla> laao;

    std::vector<engine::Handle<engine::Object>> ao;   // the garments, waiting
    std::vector<engine::Handle<engine::Object>> myAL; // not yet ironed
    int num = 4;                                      // garments left
    engine::Handle<engine::Object> dcchon;            // being ironed
    engine::Handle<engine::Object> conchon;           // its wrinkle
    engine::Handle<engine::Object> bera;              // the ending
    engine::Handle<engine::Object> target2;           // the pile of ironed ones

    void OnStart() override;
    void OnDestroy() override;
    void random();
    void Tiep();
    bool Ended() const { return ended; }

private:
    bool ended = false;
    engine::Routine chay(engine::Handle<engine::Object> garment);
};

class KeoBanLa : public ChoresTool {
    ENGINE_COMPONENT(KeoBanLa, ChoresTool)

public:
    static constexpr float kStartSeconds = 3;
    static engine::Handle<KeoBanLa> banla;

    engine::Handle<engine::Object> boxLa; // the hot plate
    engine::Handle<engine::Object> hd;    // may be none
    float posStart_x = 0, posStart_y = 0, posStart_z = 0;
    bool On = false;                      // held

    void OnStart() override;
    void OnDestroy() override;
    // The release, also while the finger is still down.
    void ReleaseStep();

protected:
    void Pressed() override;
    void Released(bool released) override;

private:
    engine::Routine bathd();
};

class boxla : public engine::Component {
    ENGINE_COMPONENT(boxla, engine::Component)

public:
    static constexpr float kFadeStep = 0.0075f;

    engine::TemplateRef effectxong;    // the done effect
    engine::Handle<engine::Object> khoi; // steam

    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactStay(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;
    void OnDisable() override;
    void bo();

private:
    void Steam(bool on);
    engine::Routine boLater();
};

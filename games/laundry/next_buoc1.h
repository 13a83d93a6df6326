#pragma once
// nextBuoc1: the hand-over after sorting, reached through nextBuoc1::chuyen.
// Each sorted garment counts one (chay); the eighth starts the hand-over
// once: at 1 s its animation (the sorting stage's goodbye) plays, at 2 s one
// of the two washing stages is chosen at even odds, the sorting stage goes
// and the chosen one comes (x = 0: the coloured wash, 1: the white wash),
// and at 3 s it removes itself.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class nextBuoc1 : public engine::Component {
    ENGINE_COMPONENT(nextBuoc1, engine::Component)

public:
    static constexpr int kGarments = 8;
    static engine::Handle<nextBuoc1> chuyen;

    engine::Handle<engine::Object> currentaction;     // the sorting stage's root
    engine::Handle<engine::Object> targetactionMau;   // the coloured wash
    engine::Handle<engine::Object> targetactionTrang; // the white wash
    int count = 0;
    int x = 0;

    void OnStart() override;
    void OnDestroy() override;
    void chay();

private:
    engine::Routine nextaction();
};

#pragma once
// The five tool steps of a plot, each a PlotStep with its own routine:
//   DaoHo     dig        spade        6 s, the hole fades in
//   NapDat    cover      cover spade  5 s, the soil mound fades in
//   TuoiNuoc  water      watering can 8 s, wet soil fades in, tree Level1
//   ChieuNang sunshine   sun          6 s, tree Level2
//   BonPhan   fertilise  bag          7 s, tree Level3
#include "games/farm/plot_step.h"

namespace com::wrenlet::mirel::farm {

class DaoHo : public PlotStep {
    ENGINE_COMPONENT(DaoHo, PlotStep)
public:
    engine::Handle<engine::Object> spriteRenderer; // the hole
    engine::Handle<engine::Object> iconPluss;      // shown while the hole can be dug
    void Init() override;
    void FinishStep();

protected:
    engine::Routine Play() override;
};

class NapDat : public PlotStep {
    ENGINE_COMPONENT(NapDat, PlotStep)
public:
    engine::Handle<engine::Object> napdatSprite; // the soil mound

protected:
    engine::Routine Play() override;
};

class TuoiNuoc : public PlotStep {
    ENGINE_COMPONENT(TuoiNuoc, PlotStep)
public:
    engine::Handle<engine::Object> sprite; // wet soil

protected:
    engine::Routine Play() override;
};

class ChieuNang : public PlotStep {
    ENGINE_COMPONENT(ChieuNang, PlotStep)
public:
    void FinishStep();

protected:
    engine::Routine Play() override;
};

class BonPhan : public PlotStep {
    ENGINE_COMPONENT(BonPhan, PlotStep)
public:
    void FinishStep();

protected:
    engine::Routine Play() override;
};

} // namespace com::wrenlet::mirel::farm

#pragma once
// HarvestStage: the farm's last stage (14). After the birds have left the
// guide comes by, every basket of the scene slides in, and the trees are
// armed one after another; produce then goes into the baskets in list
// order, each next one taking over when the one before is full (the last
// one keeps taking produce once all are full).
//
// The farm controller (FarmManager) records the stage: ShowThuHoach asks
// it to open stage 14, and a plot's harvest reports there (CheckShowFinish),
// which runs the farm's ending and shows the shop button. Should the
// controller not take the report, this stage runs that ending itself once
// every plot is harvested, so the farm always reaches its shop.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace com::wrenlet::mirel::farm {

class Gio;

class HarvestStage : public engine::Component {
    ENGINE_COMPONENT(HarvestStage, engine::Component)
public:
    static constexpr float kBasketGap = 0.6f;
    static constexpr float kPlotGap = 0.3f;
    static engine::Handle<HarvestStage> m_Instance;
    static HarvestStage* Instance() { return m_Instance.Get(); }

    std::vector<engine::Handle<Gio>> gios; // the baskets, in filling order
    engine::Handle<Gio> gio;               // being filled (run time)
    int indexGio = 0;

    void OnCreate() override;
    void OnDestroy() override;

    // Opens the stage (once).
    void ShowThuHoach();
    bool Opened() const { return opened; }
    Gio* GetGioActived() const { return gio.Get(); }
    // A piece was counted into the current basket: a bounce while it has
    // room, else the next basket takes over.
    void CheckAndCreateNew();

private:
    engine::Routine ShowThuHoachIE();
    engine::Routine FinishIfUnclaimed();
    bool opened = false;
};

} // namespace com::wrenlet::mirel::farm

#pragma once
// FarmMergeManager: holds a small grid of cells (2 × 2, cell size 1, at the
// origin) for a farm-merge board; the merge scene itself does not use it.
#include <memory>

#include "games/merge/grid_system.h"
#include "toolkit/mono_singleton.h"

namespace com::wrenlet::mirel::merger {

class FarmMergeManager : public MonoSingleton<FarmMergeManager> {
    ENGINE_COMPONENT(FarmMergeManager, MonoSingleton<FarmMergeManager>)

public:
    std::unique_ptr<GridSystem<std::shared_ptr<Cell>>> grid;

    void OnStart() override;
};

} // namespace com::wrenlet::mirel::merger

/*
 * Registers the component and builds its grid when it starts; until then the grid pointer is null.
 */
#include "games/merge/farm_merge_manager.h"

#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::merger {

ENGINE_DEFINE_COMPONENT(FarmMergeManager)

void FarmMergeManager::Describe(engine::TypeBuilder<FarmMergeManager>&) {}

void FarmMergeManager::OnStart() {
    // The factory runs once per cell, 2 × 2 = 4 times, so no two cells share one Cell object.
    grid = std::make_unique<GridSystem<std::shared_ptr<Cell>>>(2, 2, 1.0f, engine::Vec3{},
                                                              [] { return std::make_shared<Cell>(); });
}

} // namespace com::wrenlet::mirel::merger

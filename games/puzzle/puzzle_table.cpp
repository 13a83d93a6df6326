/*
 * Defines the marker component; its description is empty because it holds no fields.
 */
#include "games/puzzle/puzzle_table.h"

#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::puzzle {

ENGINE_DEFINE_COMPONENT(PuzzleTable)
void PuzzleTable::Describe(engine::TypeBuilder<PuzzleTable>&) {}

} // namespace com::wrenlet::mirel::puzzle

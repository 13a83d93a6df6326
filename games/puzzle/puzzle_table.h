#pragma once
// PuzzleTable: a marker on the board's table, with no data and no behaviour;
// kept so scene data that names it loads.
#include "platform/core/component.h"

namespace com::wrenlet::mirel::puzzle {

class PuzzleTable : public engine::Component {
    ENGINE_COMPONENT(PuzzleTable, engine::Component)
};

} // namespace com::wrenlet::mirel::puzzle

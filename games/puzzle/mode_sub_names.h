#pragma once
// Scene-file names of ModeSub. Include in .cpp files only (it brings in the
// JSON library).
#include "games/puzzle/mode_sub.h"
#include "platform/core/type_builder.h"

ENGINE_ENUM_NAMES(com::wrenlet::mirel::puzzle::ModeSub,
                  {com::wrenlet::mirel::puzzle::ModeSub::Mode3x3, "Mode3x3"},
                  {com::wrenlet::mirel::puzzle::ModeSub::Mode3x2, "Mode3x2"})

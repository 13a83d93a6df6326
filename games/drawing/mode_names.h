#pragma once
// Scene-file names of MODE (include in .cpp files only: it brings in the JSON library).
#include "games/drawing/mode.h"
#include "platform/core/type_builder.h"

ENGINE_ENUM_NAMES(MODE, {MODE::TEXT, "TEXT"}, {MODE::ADDTEXT, "ADDTEXT"}, {MODE::CO, "CO"}, {MODE::BIGCO, "BIGCO"},
                  {MODE::DEL, "DEL"}, {MODE::SEVEL, "SEVEL"}, {MODE::YELLOWBOUND, "YELLOWBOUND"},
                  {MODE::INVISIONBOUND, "INVISIONBOUND"})

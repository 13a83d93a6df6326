/*
 * Builds the stage texts for the trace: the opening line carries number and name, the closing line
 * only the number.
 */
#include "games/farm/farm_stages.h"

#include "platform/core/trace.h"

namespace com::wrenlet::mirel::farm {

std::string StageLabel(FarmStage s) { return "stage " + std::to_string(Number(s)) + " " + NameOf(s); }

void TraceStageOpened(FarmStage s) { engine::Trace("farm", StageLabel(s)); }

void TraceStageDone(FarmStage s) { engine::Trace("farm", "stage " + std::to_string(Number(s)) + " done"); }

} // namespace com::wrenlet::mirel::farm

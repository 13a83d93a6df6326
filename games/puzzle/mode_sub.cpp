/*
 * Turns a ModeSub into its stored name; any value but Mode3x2 gives "Mode3x3".
 */
#include "games/puzzle/mode_sub.h"

namespace com::wrenlet::mirel::puzzle {

const char* ModeName(ModeSub mode) { return mode == ModeSub::Mode3x2 ? "Mode3x2" : "Mode3x3"; }

} // namespace com::wrenlet::mirel::puzzle

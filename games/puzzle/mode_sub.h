#pragma once
// ModeSub: the two ways a picture is cut, nine pieces (3 x 3) or six (3 x 2).
// The value names are part of the stored key that remembers a solved picture,
// so they are written exactly as they are stored.
#include <string>

namespace com::wrenlet::mirel::puzzle {

enum class ModeSub { Mode3x3 = 0, Mode3x2 = 1 };

// "Mode3x3" or "Mode3x2".
const char* ModeName(ModeSub mode);

} // namespace com::wrenlet::mirel::puzzle

#pragma once
// The parental gate's dialog in the window: "Ask a grown-up", three digits
// written in words, what has been entered so far, a keypad of the ten digits
// and a cancel button. While the gate pauses after a wrong answer the keys
// are switched off and the entry line says to wait.
#include <string>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

class GateDialog {
public:
    static Object* Open(World& world, const std::string& questionInWords);
    // Shows the entry so far (of `digits`), and the keys on or paused.
    static void Show(Object* dialog, const std::string& entered, int digits, bool paused);
};

} // namespace engine

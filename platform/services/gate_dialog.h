#pragma once
// The parental gate's dialog in the window: "Ask a grown-up", a sum, three
// answers in a shuffled row and a cancel button.
#include <string>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace engine {

class GateDialog {
public:
    static Object* Open(World& world, const std::string& question, int answer, Random& rng);
};

} // namespace engine

#pragma once
// The consent form of the stand-in in the window: a short question with
// Accept and Refuse buttons over the game; the answer goes to the consent
// service.
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

class ConsentDialog {
public:
    static Object* Open(World& world);
};

} // namespace engine

#pragma once
// The store stand-in's dialog in the window: a panel over the game with five
// stars (rating) or a shop bag (a page) and the link; a tap anywhere closes
// it. It stays through scene changes until then.
#include <string>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace engine {

class StoreDialog : public Component {
    ENGINE_COMPONENT(StoreDialog, Component)

public:
    static Object* Open(World& world, const std::string& kind, const std::string& link);
    void OnPointerClick(const PointerEvent&) override;
};

} // namespace engine

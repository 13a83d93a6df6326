/*
 * Looks up the world's input system on each call; a world without one reads as not pressed.
 */
#include "shell/back_key.h"

#include "platform/input/input_system.h"

bool BackKeyPressed(engine::World& world) {
    auto* input = world.GetSystem<engine::InputSystem>();
    return input && input->BackPressed();
}

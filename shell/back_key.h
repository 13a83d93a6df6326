#pragma once
// The device's back key (Escape on a desktop), as the shell reads it.
#include "platform/core/world.h"

// True on the frame in which the back key went down.
bool BackKeyPressed(engine::World& world);

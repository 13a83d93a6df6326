#include "shell/back_key.h"

bool BackKeyPressed(engine::World&) { return false; }

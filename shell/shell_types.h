#pragma once
// The shell's entry points for the app: registration of its component types
// for scene data, and the reset of its run state (the values a
// run keeps in static fields) for a relaunch inside one process.

// Registers every component type of the shell (scene data names them).
void RegisterShellTypes();

// Puts every static of the shell back as at the start of a run:
// Loading::nameLv, the sound controller, the mute state, the list scroll
// position, the singletons and the launch-counted flag.
void ResetShellRunState();

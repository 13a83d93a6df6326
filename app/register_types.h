#pragma once
// Puts every component type of the engine and the game into the registry, so
// scene files can name them. One list for the program and its checker.
namespace mirel {
void RegisterAllTypes();
}

#pragma once
// Puts every component type of the engine and the game into the registry, so
// scene files can name them. One list for the program, its checker and the
// tests; the games' part comes from their mirel_game(... REGISTER ...) calls.
namespace mirel {
void RegisterAllTypes();
// Every game library's registration (written by the build).
void RegisterGameTypes();
}

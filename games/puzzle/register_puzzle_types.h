#pragma once
// Registers every component type of the puzzles so scene data can name it.
namespace com::wrenlet::mirel::puzzle {

void RegisterPuzzleTypes();

} // namespace com::wrenlet::mirel::puzzle

#pragma once
// Registers every component type of the drawing boards and the colouring scene.
void RegisterDrawingTypes();

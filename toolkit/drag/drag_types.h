#pragma once
// Registers the drag toolkit's component types for scene data.
void RegisterDragTypes();

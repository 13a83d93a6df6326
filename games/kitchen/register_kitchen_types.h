#pragma once
// Registers every component type of Kitchen so scene data can name it.

void RegisterKitchenTypes();


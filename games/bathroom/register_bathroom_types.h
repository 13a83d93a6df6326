#pragma once
// Registers every component type of Bathroom so scene data can name it.

void RegisterBathroomTypes();


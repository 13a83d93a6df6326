#pragma once
// Registers every component type of CarCare so scene data can name it.

void RegisterCarCareTypes();


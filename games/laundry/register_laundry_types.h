#pragma once
// Registers every component type of Laundry so scene data can name it.

void RegisterLaundryTypes();


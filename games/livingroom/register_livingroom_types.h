#pragma once
// Registers every component type of LivingRoom so scene data can name it.

void RegisterLivingRoomTypes();


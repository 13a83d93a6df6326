#pragma once
// Registers every component type of RoomDecor so scene data can name it.

void RegisterRoomDecorTypes();


#pragma once
// Registers every component type of the dress-up scene and its character.
void RegisterDressupTypes();

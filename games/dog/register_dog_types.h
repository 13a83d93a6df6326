#pragma once
// Registers the dog scenes' component types for scene data.
void RegisterDogTypes();

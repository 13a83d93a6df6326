#pragma once
// Registers the choice panels' component types for scene data.
void RegisterChoiceTypes();

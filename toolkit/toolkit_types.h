#pragma once
// Registers the toolkit's component types (animation, effect and
// single-instance helpers) for scene data.
void RegisterToolkitTypes();

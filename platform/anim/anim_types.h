#pragma once
// Registers the animation module's component types (Animator, Skeleton) so
// scene data can name them.
namespace engine {

void RegisterAnimTypes();

} // namespace engine

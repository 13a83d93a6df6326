#pragma once
// Registers every component type of the render module (SpriteRenderer,
// SortingGroup, SpriteMask, Camera, ParticleEmitter, Canvas, UiRect, UiImage,
// UiText, UiButton, ScrollView, UiLayout) so scene data can name them.
namespace engine {

void RegisterRenderTypes();

} // namespace engine

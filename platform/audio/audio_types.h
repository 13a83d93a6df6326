#pragma once
// Registers the audio component types (AudioPlayer) so scene data can name them.
namespace engine {

void RegisterAudioTypes();

} // namespace engine

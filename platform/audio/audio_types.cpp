/*
 * Hands AudioPlayer to RegisterType, the one component registered here.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_player.h"
#include "platform/core/type_builder.h"

namespace engine {

void RegisterAudioTypes() { RegisterType<AudioPlayer>(); }

} // namespace engine

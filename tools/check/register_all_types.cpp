#include "tools/check/register_all_types.h"

#include "platform/audio/audio_types.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace mirel {

// One line per module that defines component types; add new modules here
// (and their library to this folder's CMakeLists.txt).
void RegisterAllTypes() {
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterTweenTypes();
}

} // namespace mirel

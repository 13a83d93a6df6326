/*
 * Calls the registration functions of the engine, the shell, the toolkit, the services and the
 * games in one fixed order, at most once per process.
 */
#include "app/register_types.h"

#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/render/render_types.h"
#include "services/services_shell_types.h"
#include "services/services_types.h"
#include "toolkit/base_button/base_button.h"
#include "toolkit/choice/choice_types.h"
#include "toolkit/drag/drag_types.h"
#include "toolkit/toolkit_types.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"
#include "shell/shell_types.h"

namespace mirel {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    // Set before the calls, not after them, so a registration function that led back here would
    // return at once instead of starting the list again.
    done = true;
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterTweenTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    RegisterShellTypes();
    RegisterToolkitTypes();
    RegisterServicesShellTypes();
    RegisterServicesTypes();
    RegisterBaseButtonTypes();
    RegisterDragTypes();
    RegisterChoiceTypes();
    RegisterGameTypes();
}

} // namespace mirel

#include "shell/shell_types.h"

#include "platform/core/type_builder.h"
#include "shell/animator_sound_helper.h"
#include "shell/audio_manager.h"
#include "shell/check_scene_local_load.h"
#include "shell/con_troller_sound.h"
#include "shell/loading.h"
#include "shell/loading_remote.h"
#include "shell/manager_scene.h"
#include "shell/mode_manager.h"
#include "shell/one_time.h"
#include "shell/save_ultil.h"
#include "shell/scene_load_watcher.h"
#include "shell/scene_names.h"

void RegisterShellTypes() {
    using engine::RegisterType;
    RegisterType<Loading>();
    RegisterType<ManagerScene>();
    RegisterType<LoadingRemote>();
    RegisterType<OneTime>();
    RegisterType<CheckSceneLocalLoad>();
    RegisterType<ModeManager>();
    RegisterType<ConTrollerSound>();
    RegisterType<AudioManager>();
    RegisterType<AnimatorSoundHelper>();
}

void ResetShellRunState() {
    Loading::nameLv = SceneNames::DefaultLevel;
    ConTrollerSound::sound.Reset();
    ModeManager::Instance.Reset();
    AudioManager::ResetForRun();
    SaveUltil::ResetRunState();
}

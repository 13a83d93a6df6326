/*
 * Connects the shell's components to the engine and clears what they keep in statics. One function
 * hands each component class to the type registry, so that scene data can create it; the other
 * writes starting values into statics that would otherwise carry over from one run to the next in
 * the same process. Registration has to come before the first scene that names one of these types.
 */
#include "shell/shell_types.h"

#include "platform/audio/audio_system.h"
#include "platform/core/type_builder.h"
#include "shell/activity_catalogue.h"
#include "shell/activity_list.h"
#include "shell/animator_sound_helper.h"
#include "shell/audio_manager.h"
#include "shell/back_closes.h"
#include "shell/bar_fill.h"
#include "shell/bt_lv.h"
#include "shell/bt_setting.h"
#include "shell/bt_volumm.h"
#include "shell/button_action.h"
#include "shell/check_scene_local_load.h"
#include "shell/con_troller_sound.h"
#include "shell/home_box_exit.h"
#include "shell/home_buttons.h"
#include "shell/idle_pulse.h"
#include "shell/load_data_manager.h"
#include "shell/loading.h"
#include "shell/loading_remote.h"
#include "shell/local_download.h"
#include "shell/manager_scene.h"
#include "shell/mode_manager.h"
#include "shell/one_time.h"
#include "shell/play.h"
#include "shell/preload_data.h"
#include "shell/reload_camera.h"
#include "shell/run_start.h"
#include "shell/save_ultil.h"
#include "shell/scene_names.h"
#include "shell/scoll_helper.h"
#include "shell/screen_fit.h"
#include "shell/select.h"
#include "shell/selected_item.h"
#include "shell/sound_bank.h"
#include "shell/ui_map_state.h"

// A new shell component needs a line here as well as its own definition, or scene data cannot name
// it.
void RegisterShellTypes() {
    using engine::RegisterType;
    // Scene flow and loading
    RegisterType<RunStart>();
    RegisterType<Loading>();
    RegisterType<BarFill>();
    RegisterType<ManagerScene>();
    RegisterType<LoadingRemote>();
    RegisterType<ReloadCamera>();
    RegisterType<Home_BoxExit>();
    RegisterType<Home_Button_No>();
    RegisterType<Home_Button_Yes>();
    RegisterType<PauseGameTime>();
    RegisterType<BackCloses>();
    // Stored progress
    RegisterType<OneTime>();
    RegisterType<CheckSceneLocalLoad>();
    // Remote content download
    RegisterType<PreloadData>();
    RegisterType<PreloadView>();
    RegisterType<LoadDataManager>();
    RegisterType<SelectedItem>();
    RegisterType<LocalDownload>();
    // Home and mode selection
    RegisterType<ButtonAction>();
    RegisterType<Play>();
    RegisterType<StartClick>();
    RegisterType<Select>();
    RegisterType<ActivityList>();
    RegisterType<BtLv>();
    RegisterType<Btnext>();
    RegisterType<ModeManager>();
    RegisterType<ReplayButton>();
    RegisterType<HomeLv>();
    RegisterType<HomeSelect>();
    RegisterType<BtSetting>();
    // ScollHelper and ScrollHelper are two separate classes, so both lines are needed. The scroll
    // statics reset below belong to ScollHelper.
    RegisterType<ScollHelper>();
    RegisterType<ScrollHelper>();
    RegisterType<FullScreen>();
    RegisterType<FullViewSetting>();
    RegisterType<UIMapState>();
    RegisterType<IdlePulse>();
    // Sound
    RegisterType<ConTrollerSound>();
    RegisterType<AudioManager>();
    RegisterType<BtVolumm>();
    RegisterType<AnimatorSoundHelper>();
    RegisterType<SoundBank>();
}

// A static added to a shell class needs a line here if a run changes it. The ShellServices hooks
// are left alone, because the modules that install them also remove them.
void ResetShellRunState() {
    Loading::nameLv = SceneNames::DefaultLevel;
    ConTrollerSound::sound.Reset();
    ModeManager::Instance.Reset();
    Home_BoxExit::live.Reset();
    PreloadData::Instance.Reset();
    AudioManager::ResetForRun();
    // The button's flag and the audio system's pause are separate values, so they are set back
    // together: sound on, playback not paused.
    BtVolumm::on = true;
    engine::AudioSystem::SetPaused(false);
    ScollHelper::saveScrollX = 0;
    ScollHelper::isNext = false;
    SaveUltil::ResetRunState();
    ActivityCatalogue::SetShowDeveloper(false);
}

/*
 * Makes the service components known to the engine and clears the static state they would
 * otherwise carry from one run to the next. BeginServicesRun passes the run's values and window
 * flag to the platform services and then calls ResetServicesRunState. It does not register types,
 * so RegisterServicesTypes has to be called separately.
 */
#include "services/services_types.h"

#include "platform/core/type_builder.h"
#include "platform/services/service_setup.h"
#include "services/bt_more.h"
#include "services/data_manager.h"
#include "services/fan_adapter.h"
#include "services/fire_base_controller.h"
#include "services/full_view.h"
#include "services/intergrate_max.h"
#include "services/load_data.h"
#include "services/more_game_in_manager.h"
#include "services/more_item.h"
#include "services/puzzle_banner_helper.h"
#include "services/remote_config_manager.h"
#include "services/reset_banner.h"
#include "services/settings_manager.h"

void RegisterServicesTypes() {
    using engine::RegisterType;
    RegisterType<IntergrateMAX>();
    RegisterType<FanAdapter>();
    RegisterType<FullView>();
    RegisterType<PuzzleBannerHelper>();
    RegisterType<ResetBanner>();
    RegisterType<SettingsManager>();
    RegisterType<RemoteConfigManager>();
    RegisterType<DataManager>();
    RegisterType<LoadData>();
    RegisterType<FireBaseController>();
    RegisterType<MoreUI>();
    RegisterType<MoreGameInManager>();
    RegisterType<MoreGameManager>();
    RegisterType<MoreGameIntroManager>();
    RegisterType<MoreItemBase>();
    RegisterType<MoreItem>();
    RegisterType<AdsItem>();
    RegisterType<BtMore>();
}

void ResetServicesRunState() {
    // Static members outlive the objects of a run, so a relaunch in the same process would
    // otherwise begin with the previous run's references.
    IntergrateMAX::instance.Reset();
    FanAdapter::instance.Reset();
    RemoteConfigManager::instance.Reset();
    DataManager::instance.Reset();
    // A plain value with no empty state, so it goes back to its named starting constant.
    DataManager::bannerHeightPluss = DataManager::kInitialBannerHeightPluss;
    FireBaseController::mInstance.Reset();
    MoreGameInManager::Instace.Reset();
}

void BeginServicesRun(const std::map<std::string, std::string>& values, bool window) {
    engine::ConfigureServices(values, window);
    ResetServicesRunState();
}

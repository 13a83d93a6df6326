/*
 * Turns game events into analytics events. The first live copy stays across scenes and installs
 * the shell's three mode hooks, which lead to the same methods that the named operations call.
 * Mode events put the mode name into the event name, while level results share one event and
 * differ in its parameters. The dependency check started in OnStart records its answer in a shared
 * status.
 */
#include "services/fire_base_controller.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/services/analytics.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(FireBaseController)

engine::Handle<FireBaseController> FireBaseController::mInstance;

void FireBaseController::Describe(engine::TypeBuilder<FireBaseController>& t) {
    t.Operation("ClickToMode", [](FireBaseController& f, std::string s) { f.ClickToMode(s); })
        .Operation("PlayMode", [](FireBaseController& f, std::string s) { f.PlayMode(s); })
        .Operation("NextMode", [](FireBaseController& f, std::string s) { f.NextMode(s); })
        .Operation("WinLv", [](FireBaseController& f, int lv) { f.WinLv(lv); })
        .Operation("Lose", [](FireBaseController& f, int lv) { f.Lose(lv); });
}

// The stored handle is tried first and the world is searched only when it is empty. The result is
// kept for later calls; null comes back when there is no world or no controller in it.
FireBaseController* FireBaseController::Instance() {
    if (FireBaseController* live = mInstance.Get()) return live;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    FireBaseController* found = world->FindObjectOfType<FireBaseController>();
    mInstance = found;
    return found;
}

void FireBaseController::OnCreate() {
    FireBaseController* live = mInstance.Get();
    // The live != this test matters because Instance() may already have stored this very object,
    // which must still go on to the setup below. A holder queued for destruction does not block a
    // new one.
    if (live && live != this && !live->GetObject().DestroyQueued()) {
        duplicate = true;
        GetWorld()->Destroy(&GetObject());
        return;
    }
    mInstance = this;
    GetWorld()->KeepAcrossScenes(&GetObject());
    // The shell can outlast this component, so the hooks are weak calls that do not keep a bare
    // pointer to it.
    ShellServices::clickToMode = engine::WeakCall(this, &FireBaseController::ClickToMode);
    ShellServices::playMode = engine::WeakCall(this, &FireBaseController::PlayMode);
    ShellServices::nextMode = engine::WeakCall(this, &FireBaseController::NextMode);
}

void FireBaseController::OnDestroy() {
    // A rejected copy is destroyed as well, and must leave before it clears hooks that belong to
    // the live holder.
    if (mInstance.Get() != this) return;
    mInstance.Reset();
    ShellServices::clickToMode = nullptr;
    ShellServices::playMode = nullptr;
    ShellServices::nextMode = nullptr;
}

void FireBaseController::OnStart() {
    // A rejected copy may still get here before its queued destruction, and a second check would
    // log the app-open event twice.
    if (duplicate) return;
    engine::Analytics* analytics = &engine::Analytics::Of(*GetWorld());
    // Runs on the analytics worker; the service outlives it (it waits for
    // its worker before it goes), and the status is shared, not the controller.
    analytics->CheckAndFixDependenciesAsync([analytics, status = status](bool available) {
        DependencyStatus s = available ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
        // Stored before anything is logged, and through the shared pointer, so the write is valid
        // even if the controller has gone.
        status->store(s);
        if (s == DependencyStatus::Available)
            analytics->LogEvent(engine::AnalyticsNames::EventAppOpen);
        else
            engine::LogError(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(s));
    });
}

void FireBaseController::Send(const std::string& name) {
    // Does nothing when the component has no world.
    if (engine::World* world = GetWorld()) engine::Analytics::Of(*world).LogEvent(name);
}

void FireBaseController::ClickToMode(const std::string& modeName) {
    engine::Log("Event ClickToMode " + modeName);
    // The mode name becomes part of the event name: "Draw" is sent as "ClickToMode_Draw", so each
    // mode is counted as an event of its own.
    Send("ClickToMode_" + modeName);
}

void FireBaseController::PlayMode(const std::string& modeName) {
    engine::Log("Event PlayMode " + modeName);
    Send("PlayMode_" + modeName);
}

void FireBaseController::NextMode(const std::string& modeName) {
    engine::Log("Event NextMode " + modeName);
    Send("NextMode_" + modeName);
}

void FireBaseController::WinLv(int lv) {
    // WinLv(3) sends the level-up event with character "win_lv" and level 3. Lose sends the same
    // event, so only the character parameter tells a win from a loss.
    engine::Analytics::Of(*GetWorld())
        .LogEvent(engine::AnalyticsNames::EventLevelUp,
                  {{engine::AnalyticsNames::ParameterCharacter, std::string("win_lv")},
                   {engine::AnalyticsNames::ParameterLevel, (long long)lv}});
}

void FireBaseController::Lose(int lv) {
    // Reports that count level-up events include losses too, unless they filter on "lose_lv".
    engine::Analytics::Of(*GetWorld())
        .LogEvent(engine::AnalyticsNames::EventLevelUp,
                  {{engine::AnalyticsNames::ParameterCharacter, std::string("lose_lv")},
                   {engine::AnalyticsNames::ParameterLevel, (long long)lv}});
}

/*
 * Lets the shell call on services it does not link to, through static function slots that the app
 * fills in. A slot left empty makes its call do nothing, or gives a default answer. Filled slots
 * run through Guarded, so an exception from a service is logged and the shell carries on. Loading
 * resets are a list instead of a single slot, with ids for taking entries out again.
 */
#include "shell/shell_services.h"

#include <exception>

#include "platform/core/log.h"

std::function<void()> ShellServices::hideBanner;
std::function<void()> ShellServices::showInterstitial;
std::function<bool()> ShellServices::backOnAd;
std::function<bool(engine::World&)> ShellServices::backOnDialog;
std::function<void(const std::string&)> ShellServices::clickToMode;
std::function<void(const std::string&)> ShellServices::playMode;
std::function<void(const std::string&)> ShellServices::nextMode;
std::function<void(std::function<void(bool)>)> ShellServices::checkConnection;
std::vector<std::pair<int, std::function<void()>>> ShellServices::loadingResets;

namespace {

// Runs a service call; whatever it throws is logged and dropped.
bool Guarded(const char* what, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::LogWarning(std::string(what) + " failed: " + e.what());
    } catch (...) {
        engine::LogWarning(std::string(what) + " failed");
    }
    return false;
}

// Clear leaves this counter alone, so an old id kept by a caller cannot remove an entry added
// afterwards.
int nextResetId = 1;

} // namespace

void ShellServices::HideBanner() {
    if (hideBanner) Guarded("HidenBanner", hideBanner);
}

bool ShellServices::BackOnAd() {
    // This stays false if the slot is empty or throws, so the back press counts as not taken and
    // the caller can handle it.
    bool took = false;
    if (backOnAd) Guarded("BackOnAd", [&took] { took = backOnAd(); });
    return took;
}

bool ShellServices::BackOnDialog(engine::World& world) {
    bool took = false;
    if (backOnDialog) Guarded("BackOnDialog", [&took, &world] { took = backOnDialog(world); });
    return took;
}

void ShellServices::ShowInterstitial() {
    if (showInterstitial) Guarded("ShowInterstitial", showInterstitial);
}

void ShellServices::ClickToMode(const std::string& sceneName) {
    // Capturing by reference is fine here because Guarded runs the call before it returns.
    if (clickToMode) Guarded("ClickToMode", [&] { clickToMode(sceneName); });
}

void ShellServices::PlayMode(const std::string& sceneName) {
    if (playMode) Guarded("PlayMode", [&] { playMode(sceneName); });
}

void ShellServices::NextMode(const std::string& sceneName) {
    if (nextMode) Guarded("NextMode", [&] { nextMode(sceneName); });
}

void ShellServices::CheckConnection(std::function<void(bool)> done) {
    if (!checkConnection) {
        if (done) done(true);
        return;
    }
    // The answer may come now or later, from a routine of the checker. A
    // checker that fails gives no answer; the caller then goes on as if
    // reachable, so it is never left waiting (the download itself will tell).
    if (!Guarded("CheckConnectData", [&] { checkConnection(done); }) && done) done(true);
}

int ShellServices::AddLoadingReset(std::function<void()> reset) {
    int id = nextResetId++;
    loadingResets.emplace_back(id, std::move(reset));
    return id;
}

void ShellServices::RemoveLoadingReset(int id) {
    std::erase_if(loadingResets, [id](auto& p) { return p.first == id; });
}

void ShellServices::RunLoadingResets() {
    // The loop runs over a copy because a reset may add or remove entries, which would invalidate
    // iterators into the real list. An entry removed during the pass still runs in it, and one
    // added waits for the next.
    auto snapshot = loadingResets;
    for (auto& [id, reset] : snapshot)
        if (reset) Guarded("loading reset", reset);
}

void ShellServices::Clear() {
    hideBanner = nullptr;
    showInterstitial = nullptr;
    backOnAd = nullptr;
    backOnDialog = nullptr;
    clickToMode = nullptr;
    playMode = nullptr;
    nextMode = nullptr;
    checkConnection = nullptr;
    loadingResets.clear();
}

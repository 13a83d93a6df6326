#pragma once
// The shell's calls into services that live elsewhere: the ad controller and
// analytics (services/), the connectivity check (services/), and the house
// chores counters (games/chores). The shell cannot depend on those modules,
// so each of them installs its hooks here when its object is created and
// removes them when it goes. A hook that is not installed is skipped, with
// no error: a run without ads or analytics is a normal run.
//
// Installers capture weak handles, never raw pointers (engine rule 1).
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

class ShellServices {
public:
    ShellServices() = delete;

    // ---- ad controller (IntergrateMAX)
    static std::function<void()> hideBanner;
    static std::function<void()> showInterstitial;
    static bool HasAdController() { return bool(hideBanner) || bool(showInterstitial); }
    static void HideBanner();
    static void ShowInterstitial();
    // A full-screen ad is on screen: the back key goes to it, and closes it
    // once it may be closed. True when an ad took the key.
    static std::function<bool()> backOnAd;
    static bool BackOnAd();
    // A dialog of the services is open over the game (the parental gate):
    // the back key cancels it. True when one took the key.
    static std::function<bool(engine::World&)> backOnDialog;
    static bool BackOnDialog(engine::World& world);

    // ---- analytics (FireBaseController); every call is guarded, a failure
    // inside analytics never reaches the caller.
    static std::function<void(const std::string&)> clickToMode;
    static std::function<void(const std::string&)> playMode;
    static std::function<void(const std::string&)> nextMode;
    static void ClickToMode(const std::string& sceneName);
    static void PlayMode(const std::string& sceneName);
    static void NextMode(const std::string& sceneName);

    // ---- connectivity (CheckInternet): runs a check and reports whether the
    // network can be reached; the checker shows its own popup on failure.
    // Without a checker the answer is "reachable" (the download itself will
    // then tell).
    static std::function<void(std::function<void(bool reachable)>)> checkConnection;
    static void CheckConnection(std::function<void(bool reachable)> done);

    // ---- run counters of other scenes that the loading screen resets
    // (the chores scenes' NhanQuanAoPhoi.tong and BoxViTriVat.tongsovat).
    static int AddLoadingReset(std::function<void()> reset);
    static void RemoveLoadingReset(int id);
    static void RunLoadingResets();

    // Drops every installed hook (tests).
    static void Clear();

private:
    static std::vector<std::pair<int, std::function<void()>>> loadingResets;
};

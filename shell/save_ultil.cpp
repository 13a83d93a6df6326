/*
 * Reads and writes the app's progress as integers in the preferences store, under fixed keys or
 * keys built by the caller. Reads supply a default when a key is missing, so nothing has to be set
 * up beforehand. The one piece of state held in memory is launchCounted, which SetCountOpen sets
 * and ResetRunState clears; it starts false in each process, while the stored count goes on
 * growing.
 */
#include "shell/save_ultil.h"

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "shell/scene_names.h"

namespace {
constexpr const char* kGameOpen = "GameOpen";
constexpr const char* kHelpCounter = "HelpCounter";
constexpr int kHelpDefault = 3;
constexpr const char* kLocalLoad = "SetSceneRemoteIsLocalLoad";
constexpr const char* kAutoShowPanel = "AutoShowPanel";
bool launchCounted = false;
} // namespace

void SaveUltil::SetCountOpen() {
    auto& prefs = engine::Prefs();
    if (!prefs.HasKey(kGameOpen)) prefs.SetInt(kGameOpen, 0);
    // On a new install the key is first written as 0, so this leaves 1; a stored 4 becomes 5.
    prefs.SetInt(kGameOpen, prefs.GetInt(kGameOpen, 0) + 1);
    launchCounted = true;
}

int SaveUltil::GetCountOpen() { return engine::Prefs().GetInt(kGameOpen, 0); }

int SaveUltil::HelpCounter() {
    auto& prefs = engine::Prefs();
    // The kind is checked before the value is read, so a key stored as another kind gives the
    // default with a warning.
    if (prefs.HasKey(kHelpCounter) && prefs.KeyKind(kHelpCounter) != engine::PrefKind::Int) {
        engine::LogWarning("SaveUltil: \"HelpCounter\" holds no whole number; read as 3");
        return kHelpDefault;
    }
    const int left = prefs.GetInt(kHelpCounter, kHelpDefault);
    if (left < 0) {
        // A count of helps left cannot be negative: an older build or a damaged store.
        engine::LogWarning("SaveUltil: \"HelpCounter\" is " + std::to_string(left) + "; read as 3");
        return kHelpDefault;
    }
    // Zero is a valid count and is returned as it is: no helps left.
    return left;
}
// Nothing is clamped on writing: a stored -1 is read back as 3 by HelpCounter, so callers should
// stop at 0.
void SaveUltil::SetHelpCounter(int value) { engine::Prefs().SetInt(kHelpCounter, value); }

// For "DogRoom" the key is "SetSceneRemoteIsLocalLoadDogRoom". Changing the prefix or a scene name
// loses what was recorded under the old key.
std::string SaveUltil::LocalLoadKey(const std::string& sceneName) { return kLocalLoad + sceneName; }

void SaveUltil::SetSceneRemoteIsLocalLoad(const std::string& sceneName) {
    if (sceneName.empty()) {
        // A bare "SetSceneRemoteIsLocalLoad" key would mean nothing to any reader.
        engine::LogWarning("SaveUltil: no scene name to record as loaded; skipped");
        return;
    }
    engine::Prefs().SetInt(LocalLoadKey(sceneName), 1);
}

bool SaveUltil::CheckSetSceneRemoteIsLocalLoad(const std::string& sceneName) {
    return engine::Prefs().GetInt(LocalLoadKey(sceneName), 0) == 1;
}

void SaveUltil::UnlockOfflineMap() {
    for (const char* name : SceneNames::OfflineMap) SetSceneRemoteIsLocalLoad(name);
}

bool SaveUltil::AutoShowPanel() { return engine::Prefs().GetInt(kAutoShowPanel, 0) > 0; }
void SaveUltil::MarkAutoShowPanel() { engine::Prefs().SetInt(kAutoShowPanel, 1); }

bool SaveUltil::CheckRewardItem(const std::string& key) {
    engine::Log("SaveUltil CheckRewardItem " + key);
    // The key is used as given, with no prefix, so it must not match another stored key.
    return engine::Prefs().GetInt(key, 0) == 1;
}

void SaveUltil::SetRewardItem(const std::string& key) { engine::Prefs().SetInt(key, 1); }

void SaveUltil::SaveSeleted(const std::string& key, int selectedID) { engine::Prefs().SetInt(key, selectedID); }
// The default is -1 so that an ID of 0 still counts as a choice.
int SaveUltil::GetSelected(const std::string& key) { return engine::Prefs().GetInt(key, -1); }

bool SaveUltil::LaunchCounted() { return launchCounted; }
void SaveUltil::ResetRunState() { launchCounted = false; }

#pragma once
// SaveUltil: the small static helper through which the shell, the menus and
// the dressing panels read and write their stored keys. Every value lives in
// the preferences store (engine::Prefs()); nothing is cached here.
#include <string>

class SaveUltil {
public:
    SaveUltil() = delete;

    // "GameOpen": launches counted so far.
    static void SetCountOpen();
    static int GetCountOpen();

    // "HelpCounter": hints left in the find-and-count game and helps left in
    // the puzzles (3 when never set, or when what is stored is negative or
    // not a whole number, with a warning).
    static int HelpCounter();
    static void SetHelpCounter(int value);

    // "SetSceneRemoteIsLocalLoad" + scene: 1 once the scene's content is on the device.
    static std::string LocalLoadKey(const std::string& sceneName);
    static void SetSceneRemoteIsLocalLoad(const std::string& sceneName);
    static bool CheckSetSceneRemoteIsLocalLoad(const std::string& sceneName);
    // Records the offline pack and every scene it holds.
    static void UnlockOfflineMap();

    // "AutoShowPanel" > 0: the activity list has been visited before.
    static bool AutoShowPanel();
    static void MarkAutoShowPanel();

    // Reward keys hold 1 once unlocked.
    static bool CheckRewardItem(const std::string& key);
    static void SetRewardItem(const std::string& key);

    // "GroupItem_" + group and similar selections; -1 when never chosen.
    static void SaveSeleted(const std::string& key, int selectedID);
    static int GetSelected(const std::string& key);

    // Whether OneTime has counted this run's launch already (a launch is
    // counted once however often its scene opens).
    static bool LaunchCounted();
    static void ResetRunState(); // tests and relaunches in one process
};

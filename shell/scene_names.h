#pragma once
// The names of the app's scenes. Mini-game scene names double as remote
// content addresses and as pieces of preference keys, so they are written
// exactly as they are stored.
#include <array>
#include <string>
#include <string_view>

namespace SceneNames {

inline constexpr const char* Boot = "boot";          // first scene of a run: persistent services
inline constexpr const char* Home = "home";          // title screen
inline constexpr const char* Select = "select";      // activity list
inline constexpr const char* Host = "SceneRemote";   // loads a mini-game additively
inline constexpr const char* DefaultLevel = "DogDecode"; // first value of Loading.nameLv
inline constexpr const char* OfflinePack = "offlineScene"; // the offline content pack, as recorded

// Recorded as present, in this order, once the offline pack is on the device.
inline constexpr std::array<const char*, 13> OfflineMap = {
    "offlineScene", "bathroom", "bedroom", "DogDecode", "DogRoom", "Dressing", "KitChen",
    "laudryroom",   "LivingRoom", "FarmScene", "PuzzleScene", "CarCare", "MergeScene"};

// The two menus open in place; every other name goes through the host.
inline bool IsMenu(std::string_view name) { return name == Home || name == Select; }

} // namespace SceneNames

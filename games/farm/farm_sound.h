#pragma once
// FarmSound: the farm's calls into the scene's sound controller
// (ConTrollerSound): an effect of the "game" list on the effects player, the
// same list on the interface player, and the praise (talk, laugh, then the
// effect). A scene without a sound controller plays silently.
namespace com::wrenlet::mirel::farm {

class FarmSound {
public:
    FarmSound() = delete;
    static void CallSoundGame(int id);
    static void PlaySoundUI(int id);
    static void PlaySoundLongTime(int id);
};

} // namespace com::wrenlet::mirel::farm

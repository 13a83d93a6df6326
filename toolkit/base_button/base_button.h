#pragma once
// BaseButton: the standard button of the scenes. A press plays the press
// sound, bounces the button (up to percentScale percent over 0.05 s and
// back over 0.05 s) and then fires completedAnimCallback; presses during the
// bounce are ignored. A button with a reward badge (`video`) shown is
// locked: the press asks for a rewarded ad instead, and only a Rewards
// result unlocks it for good, by writing 1 under keySave and hiding the
// badge. The unlock is written even when the button has gone meanwhile
// (the child watched the ad); the badge is hidden only if it still exists.
// What the button unlocks is seen at once: `unlocked` (may be none) shows
// exactly while the button is unlocked, and unlockedEvent fires the moment a
// reward unlocks it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class BaseButton : public engine::Component {
    ENGINE_COMPONENT(BaseButton, engine::Component)

public:
    static constexpr float kBounceSeconds = 0.05f;

    engine::Event<> completedAnimCallback;
    float percentScale = 110;
    bool isAnimRun = false;
    bool isSound = true;
    engine::Handle<engine::Object> video; // the reward badge
    engine::Handle<engine::Object> unlocked; // what the unlock gives, shown once unlocked
    engine::Event<> unlockedEvent;
    std::string keySave;
    int idLockBt = 0;

    void OnStart() override;

    void ButtonClick();
    void UnLockBt();

    // The badge is shown: a press asks for an ad.
    bool Locked() const;

private:
    engine::Routine Bounce();
    engine::Routine ShowUnlocked();
};

// Registers BaseButton for scene data.
void RegisterBaseButtonTypes();

#pragma once
// SubItem: one choice button of a choice panel (a hat, a sticker, a lamp),
// on an interface object with a UiButton. A tap chooses variant `id`: it
// fires clickAction(id) (the panel's UIGroupItem adds its forwarding there)
// and then tells the scene's ChoiceReaction controllers.
//
// Odd ids are free. Even ids are locked behind a rewarded ad while their
// unlock key (itemName + id in decimal, e.g. "DogHat" + "4" = "DogHat4")
// does not hold 1; the `reward` badge shows the lock. A tap on a locked
// choice asks the ad controller for a rewarded ad: only a Rewards answer
// unlocks, and then at once stores the unlock, hides the badge and chooses.
// The unlock is stored first, also when the answer comes after the button
// or its scene has gone (the child watched the ad); nothing else of a
// closed scene is touched. Any other answer, or no ad controller, changes
// nothing. Scene data rule: an itemName must not end in a digit, or two
// choices could share a key ("Hat1" + "2" and "Hat" + "12"); such a name is
// logged.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

class SubItem : public engine::Component {
    ENGINE_COMPONENT(SubItem, engine::Component)

public:
    engine::Handle<engine::Object> reward; // the lock badge; may be none
    std::string itemName;                  // prefix of the unlock key
    int id = 0;                            // the variant; odd ids are free
    engine::Event<int> clickAction;

    void OnStart() override;

    void ItemCLick();
    void SeletedItem();

    std::string RewardKey() const { return itemName + std::to_string(id); }
    bool Free() const { return id % 2 != 0; }
    // Free, or unlocked by an ad before.
    bool Unlocked() const;
};

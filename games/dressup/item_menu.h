#pragma once
// ItemMenu: a wardrobe button. A press plays callSoundGame(0) and sends the
// operation funcCallback with id to objectCallback and its parents (every
// component there that has it; ignored where none does). A button behind a
// reward lock (a BaseButton on the same object) acts only through the lock:
// wire the BaseButton's completedAnimCallback to this component's
// "ItemClick", which it calls once the item is unlocked.
#include <string>

#include "platform/core/handle.h"
#include "shell/button_action.h"

class ItemMenu : public ButtonAction {
    ENGINE_COMPONENT(ItemMenu, ButtonAction)

public:
    int id = 0;
    engine::Handle<engine::Object> objectCallback;
    std::string funcCallback;

    void Pressed() override;
    void ItemClick();
};

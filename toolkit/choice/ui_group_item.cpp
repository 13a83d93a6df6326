/*
 * Connects the choice buttons of a panel to a receiver named in scene data. InitEvent subscribes
 * ItemClick to the clickAction of each button; a choice then goes from ItemClick to ObjectCall,
 * next to the optional second receiver, and last to the sounds. The `connected` list remembers the
 * subscriptions, so that InitEvent can be called again after itemLists changes.
 */
#include "toolkit/choice/ui_group_item.h"

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "shell/con_troller_sound.h"
#include "toolkit/choice/sub_item.h"

ENGINE_DEFINE_COMPONENT(UIGroupItem)

void UIGroupItem::Describe(engine::TypeBuilder<UIGroupItem>& t) {
    t.Field("itemLists", &UIGroupItem::itemLists)
        .Field("getFromParent", &UIGroupItem::getFromParent)
        .Field("parent", &UIGroupItem::parent)
        .Field("ObjectCall", &UIGroupItem::ObjectCall)
        .Field("Message", &UIGroupItem::Message)
        .Field("isDupe", &UIGroupItem::isDupe)
        .Field("ObjectCallDupe", &UIGroupItem::ObjectCallDupe)
        .Field("MessageDupe", &UIGroupItem::MessageDupe)
        .Field("ResetMsg", &UIGroupItem::ResetMsg)
        .Field("effectPB", &UIGroupItem::effectPB)
        .Operation("ItemClick", [](UIGroupItem& g, int id) { g.ItemClick(id); })
        .Operation("InitEvent", [](UIGroupItem& g) { g.InitEvent(); })
        .Operation("ResetAnim", [](UIGroupItem& g) { g.ResetAnim(); });
}

void UIGroupItem::OnStart() {
    if (getFromParent) {
        // The children replace whatever itemLists held, and with no parent the list stays empty.
        itemLists.clear();
        if (engine::Object* p = parent.Get())
            for (int i = 0; i < p->ChildCount(); ++i) itemLists.emplace_back(p->Child(i));
        else
            engine::LogWarning("UIGroupItem " + GetObject().Path() + ": no parent to take the buttons from");
    }
    InitEvent();
}

void UIGroupItem::InitEvent() {
    // Handlers from an earlier call come off first; otherwise two calls would make one tap send
    // its message twice. Buttons that have gone are passed over.
    for (auto& [button, handler] : connected)
        if (SubItem* s = button.Get()) s->clickAction.Remove(handler);
    connected.clear();
    for (auto& item : itemLists) {
        // A missing object and an object without a SubItem both give null here, and the remaining
        // buttons are still connected.
        SubItem* s = item ? item->GetComponent<SubItem>() : nullptr;
        if (!s) {
            engine::LogWarning("UIGroupItem " + GetObject().Path() + ": " + (item ? item->Name() : "a missing object") +
                               " is not a choice button; skipped");
            continue;
        }
        int handler = s->clickAction.Add(engine::WeakCall(this, &UIGroupItem::ItemClick));
        // Remove needs the number that Add returned, so it is kept beside a handle to its button.
        connected.emplace_back(s, handler);
    }
}

void UIGroupItem::ItemClick(int id) {
    engine::Log("ItemClick");
    engine::Object* receiver = ObjectCall.Get();
    // A result of 0 means that nothing took the message. This is only logged: the second receiver
    // and the sounds still follow.
    if (!receiver || engine::SendUpwards(*receiver, Message, id) == 0)
        engine::LogWarning("UIGroupItem " + GetObject().Path() + ": nothing answers \"" + Message + "\" for choice " +
                           std::to_string(id));
    // The second receiver is optional even when isDupe is set: if it is unset or does not answer,
    // no warning is logged.
    if (isDupe)
        if (engine::Object* dupe = ObjectCallDupe.Get()) engine::SendUpwards(*dupe, MessageDupe, id);
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) {
        sound->callSoundGame(0);
        sound->callSoundNhanVatSingle();
    }
}

void UIGroupItem::ResetAnim() {
    // A receiver at or above the panel would send it back here.
    if (resetting) return;
    // Held only for the length of the send, so a call that comes back returns at once, while a
    // later reset goes through again.
    resetting = true;
    if (engine::Object* receiver = ObjectCall.Get()) engine::SendUpwards(*receiver, "ResetAnim");
    resetting = false;
}

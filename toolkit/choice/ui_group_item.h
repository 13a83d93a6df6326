#pragma once
// UIGroupItem: a panel of choice buttons (SubItem). On its first frame it
// takes its buttons (itemLists, or exactly the children of `parent`, in
// order, when getFromParent) and adds its ItemClick to each button's
// clickAction. A choice sends the operation `Message` with the chosen id to
// ObjectCall and its parents (usually a GroupItemController's
// "ChangleItem"), and when isDupe also MessageDupe to ObjectCallDupe, then
// plays the choice sounds (callSoundGame(0) and a voice line). A receiver is
// expected: a Message that nothing answers is logged.
//
// "ResetAnim" sent to the panel (its scene's menu does so when it hides the
// panel) is passed on to ObjectCall and its parents; nothing needs to answer.
//
//   {"type": "UIGroupItem", "getFromParent": true, "parent": "Canvas/Hats/List",
//    "ObjectCall": "Dog/Hat", "Message": "ChangleItem"}
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"

class SubItem;

class UIGroupItem : public engine::Component {
    ENGINE_COMPONENT(UIGroupItem, engine::Component)

public:
    std::vector<engine::Handle<engine::Object>> itemLists;
    bool getFromParent = false;
    engine::Handle<engine::Object> parent;
    engine::Handle<engine::Object> ObjectCall;
    std::string Message;
    bool isDupe = false;
    engine::Handle<engine::Object> ObjectCallDupe;
    std::string MessageDupe;
    std::string ResetMsg;         // held for the scenes; not read
    engine::TemplateRef effectPB; // held for the scenes; not read

    void OnStart() override;

    // (Re)connects every button of itemLists to ItemClick, once each.
    void InitEvent();
    void ItemClick(int id);
    void ResetAnim();

private:
    std::vector<std::pair<engine::Handle<SubItem>, int>> connected;
    bool resetting = false;
};

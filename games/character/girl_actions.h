#pragma once
// GirlActions: the girl of the face-care mode. She answers every hair-style
// button with a little happy move; a style she does not wear yet replaces
// the one shown (earrings and pink glasses come with it). HairItem: a
// hair-style button; a press sends its id upwards from goMessage as the
// named operation `message` (UpdateItemHair), ignored where no one has it.
#include <string>
#include <vector>

#include "games/character/care_target.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "shell/button_action.h"

namespace engine {
class Skeleton;
}

namespace com::wrenlet::mirel::dance {

class GirlActions : public engine::Component, public CareTarget {
    ENGINE_COMPONENT(GirlActions, engine::Component)
public:
    static constexpr float kReactionSeconds = 1.3f;

    engine::Handle<engine::Skeleton> skeletonAnimation;
    std::vector<engine::Handle<engine::Object>> hairList;
    engine::Handle<engine::Object> hoaTai;
    engine::Handle<engine::Object> kinhHong;
    int curId = 0;

    void OnUpdate() override;
    void UpdateItemHair(int id);
    void PlayAnimation(const std::string& name, bool loop);
    // "add_item" once, then "idle" again: her answer to anything done for her.
    void React();

    // The hair styles changed so far.
    int Reactions() const override { return styleChanges; }
    bool ReadyForTouch() const override { return true; }

private:
    engine::Routine Reaction();
    void ReloadOnKey();
    int styleChanges = 0;
};

class HairItem : public ButtonAction {
    ENGINE_COMPONENT(HairItem, ButtonAction)
public:
    int id = 0;
    engine::Handle<engine::Object> goMessage;
    std::string message;

    void Pressed() override { OnClick(); }
    void OnClick();
};

} // namespace com::wrenlet::mirel::dance

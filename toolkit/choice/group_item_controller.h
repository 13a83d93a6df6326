#pragma once
// GroupItemController: one group of variants on a character or in a scene
// (the dog's hats, the car's stickers, the room's lamps): listItem holds the
// variant objects, and at most one of them shows. ChangleItem(id), the usual
// receiver of a UIGroupItem's message, shows variant id, stores it under
// "GroupItem_" + GroupName, triggers "Changle" on its animation state machine
// (when it has one) and leaves a copy of effectPB at its first child (the
// template decides how long the copy lives, e.g. with AutoDestroy).
//
// An id outside listItem is refused with a log line and nothing is stored.
// ActivePreview() shows the stored choice (clamped into listItem) without
// storing anything, so a preview with fewer variants never changes the
// child's choice; a stored value that is not a number reads as no choice,
// with a log line. ResetAnim() triggers "Normal". Group names are one key
// space for every scene: two groups that must not share a choice need two
// names.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"

namespace engine {
class Animator;
}

class GroupItemController : public engine::Component {
    ENGINE_COMPONENT(GroupItemController, engine::Component)

public:
    static constexpr const char* kKeyPrefix = "GroupItem_";

    std::string GroupName;
    std::vector<engine::Handle<engine::Object>> listItem;
    engine::Handle<engine::Animator> helper; // the object's own, taken on the first frame
    engine::TemplateRef effectPB;
    int selectedID = -1;

    void OnStart() override;

    int SelectedID() const { return selectedID; }
    void SetSelectedID(int id); // stores it too

    void ChangleItem(int id);
    void ActivePreview();
    void ResetAnim();

    std::string Key() const { return kKeyPrefix + GroupName; }
    // The stored choice; -1 when there is none (or it cannot be read).
    int StoredChoice() const;

private:
    void Show(int id);
    void Celebrate();
};

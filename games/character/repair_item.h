#pragma once
// RepairItem: one of the hero's problems (the fire, the hydrant, the hole,
// the rubbish, the pram, the cat in the tree). Tappable only on its turn; a
// tap asks the hero's controller for the repair named by methodMessage and
// is then spent. BoyRepair and FireHydrant are markers without behaviour.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "toolkit/next_touch.h"

namespace engine {
class Animator;
class ContactArea;
class Skeleton;
} // namespace engine

namespace com::wrenlet::mirel::dance {

class RepairItem : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(RepairItem, engine::Component)
public:
    engine::Handle<engine::ContactArea> collider2d;
    engine::Handle<engine::Skeleton> spineAnimation;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Object> effectRepair;
    engine::Handle<engine::Object> objMessage;
    std::string methodMessage;
    engine::Handle<engine::Object> subItem;
    bool isRepair = false;
    bool isActived = false;

    bool IsRepair() const { return isRepair; }
    bool IsActived() const { return isActived; }
    engine::Object* EffectRepair() const { return effectRepair.Get(); }
    engine::Animator* Animator() const { return animator.Get(); }
    engine::Object* SubItem() const { return subItem.Get(); }

    void OnPointerDown(const engine::PointerEvent& e) override;

    void Active();
    void PlayAnimation(const std::string& name, bool loop);
    void PlayAnimation(); // the state machine's "Actived"

    bool ReadyForTouch() const override;
};

class BoyRepair : public engine::Component {
    ENGINE_COMPONENT(BoyRepair, engine::Component)
};

class FireHydrant : public engine::Component {
    ENGINE_COMPONENT(FireHydrant, engine::Component)
};

} // namespace com::wrenlet::mirel::dance

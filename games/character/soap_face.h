#pragma once
// SoapFace: the soap foam on the girl's face, washed in two turns. A tool
// touching the face soaps it: the tool is put away and the foam grows over
// 7 s; 2 s after that the shower head (nextItem) appears and the face takes
// a tool again. Then any tool held on it rinses it: the foam fades over 7 s.
#include "games/character/care_target.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

class SoapFace : public engine::Component, public CareTarget {
    ENGINE_COMPONENT(SoapFace, engine::Component)
public:
    static constexpr float kFoamSeconds = 7;
    static constexpr float kEffectSeconds = 5;
    static constexpr float kPause = 1; // twice before the shower head comes

    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::Object> activedAnimation;
    engine::Handle<engine::Object> voiSenActivedAnimation;
    engine::Handle<engine::ContactArea> collider2d;
    engine::TemplateRef effectClean;
    engine::Handle<engine::Object> nextItem;
    bool isCompleted = false;
    float counter = 0;
    engine::Handle<ItemDrag> itemDrag;
    bool isWater = false;

    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactStay(engine::ContactArea& other) override;

    // The soap counts when the foam starts to grow, the shower once the foam is gone.
    int Reactions() const override { return (isWater ? 1 : 0) + (rinsed ? 1 : 0); }
    bool ReadyForTouch() const override { return !rinsing && AreaOn(collider2d.Get()); }

private:
    void Soap(ItemDrag& tool);
    void Rinse(ItemDrag& tool);
    void Take(ItemDrag& tool);
    engine::Routine SoapingFinished();
    bool rinsing = false;
    bool rinsed = false;
};

} // namespace com::wrenlet::mirel::dance

#pragma once
// Targets rubbed away a little on every physics step a tool is held on
// them: the counter grows by deltaCounter and the sprite fades to
// 1 - counter/maxCounter; at maxCounter the target is done for good and its
// area goes off. Lifting the tool stops the progress without losing it.
// TocRoi (stray hair) drops a falling hair piece every so often; VetBan
// (dirt smudge) flashes its effect every so often; BoiThuoc (ointment)
// shows its effect while rubbed and shrinks it away at the end. VetBan and
// BoiThuoc wait for Actived() before they can be rubbed.
#include <vector>

#include "games/character/care_target.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

class RubTarget : public engine::Component, public CareTarget {
    ENGINE_COMPONENT(RubTarget, engine::Component)
public:
    static constexpr float kFadeStepSeconds = 0.1f;

    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::ContactArea> collider2d;
    bool isCompleted = false;
    float counter = 0;
    engine::Handle<ItemDrag> itemDrag;
    float addSwarm = 0;
    float maxCounter = 100;
    float deltaCounter = 0.1f;
    float maxSizeSwarm = 3;

    void OnContactStay(engine::ContactArea& other) override;
    // Lets the target be rubbed (its area on).
    void Actived();

    int Reactions() const override { return isCompleted ? 1 : 0; }
    bool ReadyForTouch() const override { return !isCompleted && AreaOn(collider2d.Get()); }

protected:
    virtual void EffectStep() {}
    virtual void FinishExtra() {}
    // The stray hair is marked done before its fade and piece of this step.
    virtual bool FinishFirst() const { return false; }
    // Counts down addSwarm; true when it ran out (and starts again).
    bool SwarmDue();

private:
    void FinishIfFull();
};

class TocRoi : public RubTarget {
    ENGINE_COMPONENT(TocRoi, RubTarget)
public:
    static constexpr float kFallTo = -0.6f;
    static constexpr float kFallSeconds = 0.6f;
    static constexpr float kPieceSeconds = 1;

    engine::TemplateRef effectPb;
    std::vector<engine::Sprite> piecesSprite;
    engine::Vec3 origin;

protected:
    void EffectStep() override;
    bool FinishFirst() const override { return true; }

private:
    bool warnedNoPieces = false;
};

class VetBan : public RubTarget {
    ENGINE_COMPONENT(VetBan, RubTarget)
public:
    static constexpr float kHideAfter = 0.1f;
    engine::Handle<engine::Object> effectAnimaion;

    void OnContactExit(engine::ContactArea& other) override;

protected:
    void EffectStep() override;
    void FinishExtra() override { StartRoutine(HideEffectSoon()); }

private:
    engine::Routine HideEffectSoon();
};

class BoiThuoc : public RubTarget {
    ENGINE_COMPONENT(BoiThuoc, RubTarget)
public:
    static constexpr float kShrinkSeconds = 0.5f;
    engine::Handle<engine::Object> effectAnimaion;

    BoiThuoc() { maxCounter = 5; }

protected:
    void EffectStep() override;
    void FinishExtra() override;
};

} // namespace com::wrenlet::mirel::dance

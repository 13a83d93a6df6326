/*
 * Wears a target down while a tool stays in contact: each contact step raises the counter, fades
 * the sprite to match and lets the subclass show its effect. FinishIfFull closes the target once,
 * and FinishFirst() decides whether that happens before or after the step's effect. SwarmDue
 * spaces out effects that should not come on every step.
 */
#include "games/character/rub_targets.h"

#include <algorithm>

#include "games/character/item_drag.h"
#include "games/character/mode_fade.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(RubTarget)
void RubTarget::Describe(engine::TypeBuilder<RubTarget>& t) {
    t.Field("spriteRenderer", &RubTarget::spriteRenderer)
        .Field("collider2d", &RubTarget::collider2d)
        .Field("maxCounter", &RubTarget::maxCounter)
        .Field("deltaCounter", &RubTarget::deltaCounter)
        .Field("maxSizeSwarm", &RubTarget::maxSizeSwarm)
        .Operation("Actived", [](RubTarget& r) { r.Actived(); });
}

void RubTarget::Actived() {
    if (collider2d) collider2d->SetEnabled(true);
}

void RubTarget::OnContactStay(engine::ContactArea& other) {
    ItemDrag* tool = ToolOf(other);
    if (!tool) return;
    // Kept before the completion check; TocRoi uses it to place its falling pieces.
    itemDrag = tool;
    if (isCompleted) return;
    // With the defaults, 100 at 0.1 a step, a target takes about 1000 steps; BoiThuoc, with 5,
    // about 50.
    counter += deltaCounter;
    if (FinishFirst()) FinishIfFull();
    // The last step overshoots a little below 0: alpha stays in range.
    const float alpha = maxCounter > 0 ? std::clamp(1 - counter / maxCounter, 0.0f, 1.0f) : 0.0f;
    if (spriteRenderer) FadeAlpha(*spriteRenderer, alpha, kFadeStepSeconds).SetEase(engine::Ease::OutQuad);
    EffectStep();
    // Finishing after the effect matters for BoiThuoc and VetBan: their EffectStep may switch the
    // effect on, and FinishExtra then takes it away.
    if (!FinishFirst()) FinishIfFull();
}

void RubTarget::FinishIfFull() {
    if (isCompleted || counter < maxCounter) return;
    isCompleted = true;
    if (collider2d) collider2d->SetEnabled(false);
    FinishExtra();
}

bool RubTarget::SwarmDue() {
    // addSwarm starts at 0, so the first step is due at once; after that, 3 at 0.1 a step gives
    // one about every 30 steps.
    addSwarm -= deltaCounter;
    if (addSwarm > 0) return false;
    addSwarm = maxSizeSwarm;
    return true;
}

ENGINE_DEFINE_COMPONENT(TocRoi)
void TocRoi::Describe(engine::TypeBuilder<TocRoi>& t) {
    t.Field("effectPb", &TocRoi::effectPb).Field("piecesSprite", &TocRoi::piecesSprite).Field("origin", &TocRoi::origin);
}

void TocRoi::EffectStep() {
    // SwarmDue comes first so the countdown runs even without a template.
    if (!SwarmDue() || !effectPb) return;
    const engine::Vec3 at = (itemDrag ? itemDrag->GetObject().Position() : GetObject().Position()) + origin;
    engine::Object* piece = GetWorld()->Instantiate(*effectPb, at);
    // The piece lives 1 s, longer than its 0.6 s fall and fade.
    GetWorld()->Destroy(piece, kPieceSeconds);
    engine::Tween::MoveY(piece, kFallTo, kFallSeconds).SetEase(engine::Ease::InSine);
    auto* sprite = piece->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!sprite) return;
    if (!piecesSprite.empty()) {
        sprite->sprite = piecesSprite[size_t(engine::Rng().Range(0, int(piecesSprite.size())))];
    } else if (!warnedNoPieces) {
        warnedNoPieces = true;
        engine::LogWarning("TocRoi " + GetObject().Path() + ": no hair pieces to pick from; the template's own picture falls");
    }
    FadeAlpha(*sprite, 0, kFallSeconds);
}

ENGINE_DEFINE_COMPONENT(VetBan)
void VetBan::Describe(engine::TypeBuilder<VetBan>& t) { t.Field("effectAnimaion", &VetBan::effectAnimaion); }

void VetBan::EffectStep() {
    if (SwarmDue() && effectAnimaion) effectAnimaion->SetActive(true);
}

void VetBan::OnContactExit(engine::ContactArea& other) {
    if (ToolOf(other)) StartRoutine(HideEffectSoon());
}

engine::Routine VetBan::HideEffectSoon() {
    co_await engine::Wait(kHideAfter);
    // The effect object may have gone during the wait.
    if (effectAnimaion) effectAnimaion->SetActive(false);
}

ENGINE_DEFINE_COMPONENT(BoiThuoc)
void BoiThuoc::Describe(engine::TypeBuilder<BoiThuoc>& t) { t.Field("effectAnimaion", &BoiThuoc::effectAnimaion); }

void BoiThuoc::EffectStep() {
    if (effectAnimaion) effectAnimaion->SetActive(true);
}

void BoiThuoc::FinishExtra() {
    // The scale is not restored afterwards: a completed target never runs EffectStep again.
    engine::Object* fx = effectAnimaion.Get();
    if (!fx) return;
    engine::Handle<engine::Object> h(fx);
    engine::Tween::Scale(fx, engine::Vec3{0, 0, 0}, kShrinkSeconds).OnComplete([h] {
        if (h) h->SetActive(false);
    });
}

} // namespace com::wrenlet::mirel::dance

/*
 * Assembles the figure one part at a time. ChangleAnimation switches on the part's skeleton, fades
 * the silhouette of the same index and then tells MergeSceneManger either to deal again or to
 * finish. When no part is left, FinishMerge swaps the separate skeletons for the whole figure and
 * plays its closing animations.
 */
#include "games/merge/merge_spine_ctrl.h"

#include <algorithm>

#include "games/merge/merge_codecs.h"
#include "games/merge/merge_scene_manger.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::merger {

ENGINE_DEFINE_COMPONENT(MergeSpineCtrl)

void MergeSpineCtrl::Describe(engine::TypeBuilder<MergeSpineCtrl>& t) {
    t.Field("pieceTypes", &MergeSpineCtrl::pieceTypes)
        .Field("baseAnimation", &MergeSpineCtrl::baseAnimation)
        .Field("spriteRenderer", &MergeSpineCtrl::spriteRenderer)
        .Field("isDone", &MergeSpineCtrl::isDone)
        .Operation("ChangleAnimation", [](MergeSpineCtrl& c, int pice) { c.ChangleAnimation(pice); });
}

void PieceType::SetActive() {
    // Set even when there is no skeleton, so a part without one still counts in CheckDone.
    actived = true;
    if (engine::Skeleton* s = skeletonAnimation.Get()) s->GetObject().SetActive(true);
}

void PieceType::RunAnimation() {
    if (engine::Skeleton* s = skeletonAnimation.Get()) s->PlayAnimation(0, animName, true);
}

void MergeSpineCtrl::OnCreate() {
    // A part's silhouette and its box come in pairs by index; say so at once
    // when the character's data does not hold them that way.
    if (spriteRenderer.size() != pieceTypes.size())
        engine::LogWarning("MergeSpineCtrl " + GetObject().Name() + ": " + std::to_string(pieceTypes.size()) +
                           " parts but " + std::to_string(spriteRenderer.size()) + " silhouettes");
}

void MergeSpineCtrl::OnStart() { Init(); }

void MergeSpineCtrl::Init() {
    // Also called from ChangleAnimation, so the manager is looked up again there if it was not
    // found at the start.
    if (!manger) manger = MergeSceneManger::Instance();
}

PieceType* MergeSpineCtrl::GetCurPice() {
    // Null when no valid part is current; SetActivedStart tests for it.
    if (curPice < 0 || curPice >= int(pieceTypes.size())) return nullptr;
    return &pieceTypes[size_t(curPice)];
}

bool MergeSpineCtrl::CheckDone() const {
    // True for an empty list as well, which ChangleAnimation rules out before it asks.
    return std::all_of(pieceTypes.begin(), pieceTypes.end(), [](const PieceType& p) { return p.actived; });
}

void MergeSpineCtrl::FadeSilhouette(int index) {
    if (index < 0 || index >= int(spriteRenderer.size())) return; // no silhouette for that part
    engine::SpriteRenderer* shadow = spriteRenderer[size_t(index)].Get();
    if (!shadow) return;
    // a silhouette may be drawn in pieces (two arms): every renderer below it fades with it
    for (engine::SpriteRenderer* r : shadow->GetObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        // The fade outlasts this call, so both callbacks go through a handle in case the renderer
        // is destroyed meanwhile.
        engine::Handle<engine::SpriteRenderer> h = r;
        engine::Tween::To<float>(
            r, [h] { return h ? h->Alpha() : 0.0f; }, [h](const float& a) { if (h) h->SetAlpha(a); }, 0.0f, kSilhouetteFade)
            .SetEase(engine::Ease::OutQuad);
    }
}

void MergeSpineCtrl::ChangleAnimation(int pice) {
    // An empty list must return here, since the clamp below would get an upper limit of -1.
    if (isDone || pieceTypes.empty()) return;
    if (engine::Skeleton* base = baseAnimation.Get()) base->GetObject().SetActive(false);
    // With five parts, 7 becomes 4 and -1 becomes 0.
    const int clamped = std::clamp(pice, 0, int(pieceTypes.size()) - 1);
    if (clamped != pice)
        engine::LogWarning("MergeSpineCtrl " + GetObject().Name() + ": no part " + std::to_string(pice) +
                           "; part " + std::to_string(clamped) + " is attached");
    curPice = clamped;
    pieceTypes[size_t(clamped)].SetActive();
    FadeSilhouette(clamped);
    // Played on all parts in one pass, so the new part's loop starts along with the others.
    for (PieceType& p : pieceTypes) p.RunAnimation();
    Init();
    if (CheckDone()) {
        engine::Log("Done??");
        StartRoutine(FinishMerge());
        // Bars any further attach, so the finish is started once.
        isDone = true;
        if (MergeSceneManger* m = manger.Get()) m->StartFinishMerge();
    } else if (MergeSceneManger* m = manger.Get()) {
        m->NextPiece();
    }
}

engine::Routine MergeSpineCtrl::FinishMerge() {
    for (PieceType& p : pieceTypes)
        if (engine::Skeleton* s = p.skeletonAnimation.Get()) s->GetObject().SetActive(false);
    engine::Skeleton* base = baseAnimation.Get();
    if (!base) co_return;
    // Tested after each wait, as the skeleton may be gone by then.
    engine::Handle<engine::Skeleton> whole = base;
    base->GetObject().SetActive(true);
    // the whole figure was drawn as the character's shadow until now
    base->SetColor(engine::Color::White());
    base->PlayAnimation(0, "stand", true);
    co_await engine::Wait(kWinAfter);
    if (whole) whole->PlayAnimation(0, "win", true);
    co_await engine::Wait(kDanceAfter);
    if (whole) whole->PlayAnimation(0, "xdance", true);
}

} // namespace com::wrenlet::mirel::merger

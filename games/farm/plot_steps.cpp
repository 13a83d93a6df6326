/*
 * Plays out the work of each plot step as a timed routine. Each one calls BeginWork, waits while
 * the working animation shows, changes a picture, the plot's tree or both, hides the animation and
 * pauses. It then sets isDone and reports to the farm controller, in that order, so that the
 * controller's check can already count this step. The waits add up to the step's length, while
 * fades run alongside them.
 */
#include "games/farm/plot_steps.h"

#include "games/farm/farm_manager.h"
#include "games/farm/odat_controller.h"
#include "games/farm/sprite_access.h"
#include "games/farm/tree.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

namespace {

// The tree is looked up at the moment of growing, not kept. Without a plot or a tree only a
// warning is logged, and the step still finishes.
void GrowTree(PlotStep& step, TreeState level) {
    OdatController* plot = step.Plot();
    Tree* tree = plot ? plot->GetTreeActived() : nullptr;
    if (tree) tree->Upgrade(level);
    else engine::LogWarning(step.Type().name + " " + step.GetObject().Path() + ": no tree to grow");
}

template <class Fn>
void Report(Fn fn) {
    // Without a farm controller the report is dropped, though the step stays marked as done.
    if (FarmManager* farm = FarmManager::Instance()) (farm->*fn)();
}

} // namespace

// ---- DaoHo: dig ---------------------------------------------------------

ENGINE_DEFINE_COMPONENT(DaoHo)
void DaoHo::Describe(engine::TypeBuilder<DaoHo>& t) {
    // The area and animation live in PlotStep; each step binds them under its own scene data name,
    // so renaming a string here breaks the link to the scene.
    t.Field("colliderActived", &DaoHo::area)
        .Field("activedAnimation", &DaoHo::activedAnimation)
        .Field("odatController", &DaoHo::odatController)
        .Field("spriteRenderer", &DaoHo::spriteRenderer)
        .Field("iconPluss", &DaoHo::iconPluss);
}

// Replaces PlotStep::Init without calling it, so it must arm the step itself, or Actived would
// ignore the spade. The hole starts fully transparent, ready for the fade in Play.
void DaoHo::Init() {
    armed = true;
    SpriteAccess::SetColor(spriteRenderer.Get(), engine::Color(1, 1, 1, 0));
    if (area) area->SetEnabled(true);
    if (iconPluss) iconPluss->SetActive(true);
}

engine::Routine DaoHo::Play() {
    if (iconPluss) iconPluss->SetActive(false);
    BeginWork();
    co_await engine::Wait(1);
    // The fade and the wait after it both last 3 s: the hole appears from second 1 to second 4,
    // then the animation goes, and the report follows at second 6.
    SpriteAccess::FadeTo(spriteRenderer.Get(), 1, 3).SetEase(engine::Ease::Linear);
    co_await engine::Wait(3);
    ShowWork(false);
    co_await engine::Wait(2);
    FinishStep();
}

void DaoHo::FinishStep() {
    isDone = true;
    Report(&FarmManager::CheckFinishDaoHo);
}

// ---- NapDat: cover ------------------------------------------------------

ENGINE_DEFINE_COMPONENT(NapDat)
void NapDat::Describe(engine::TypeBuilder<NapDat>& t) {
    t.Field("boxCollider", &NapDat::area)
        .Field("napdatAnimation", &NapDat::activedAnimation)
        .Field("napdatSprite", &NapDat::napdatSprite);
}

engine::Routine NapDat::Play() {
    engine::Log("NapDat");
    BeginWork();
    co_await engine::Wait(1);
    SpriteAccess::FadeTo(napdatSprite.Get(), 1, 1);
    // Longer than the 1 s fade: the mound is complete at second 2, the animation runs on to second
    // 4.
    co_await engine::Wait(3);
    ShowWork(false);
    co_await engine::Wait(1);
    isDone = true;
    Report(&FarmManager::CheckFinishNapDat);
}

// ---- TuoiNuoc: water ----------------------------------------------------

ENGINE_DEFINE_COMPONENT(TuoiNuoc)
void TuoiNuoc::Describe(engine::TypeBuilder<TuoiNuoc>& t) {
    t.Field("boxCollider", &TuoiNuoc::area)
        .Field("animations", &TuoiNuoc::activedAnimation)
        .Field("odat", &TuoiNuoc::odatController)
        .Field("sprite", &TuoiNuoc::sprite);
}

engine::Routine TuoiNuoc::Play() {
    engine::Log("Tuoi Nuoc");
    BeginWork();
    co_await engine::Wait(1);
    SpriteAccess::FadeTo(sprite.Get(), 1, 1);
    co_await engine::Wait(3);
    ShowWork(false);
    co_await engine::Wait(1);
    // Grows at second 5, after the animation has gone at 4; the 3 s that follow leave time to see
    // it before the report at 8.
    GrowTree(*this, TreeState::Level1);
    co_await engine::Wait(3);
    isDone = true;
    Report(&FarmManager::CheckFinishTuoiNuoc);
}

// ---- ChieuNang: sunshine ------------------------------------------------

ENGINE_DEFINE_COMPONENT(ChieuNang)
void ChieuNang::Describe(engine::TypeBuilder<ChieuNang>& t) {
    t.Field("boxCollider", &ChieuNang::area)
        .Field("activedAnimation", &ChieuNang::activedAnimation)
        .Field("odatController", &ChieuNang::odatController);
}

engine::Routine ChieuNang::Play() {
    BeginWork();
    co_await engine::Wait(1);
    co_await engine::Wait(3);
    ShowWork(false);
    // Grows at second 4, as the animation goes; the report comes at 6.
    GrowTree(*this, TreeState::Level2);
    co_await engine::Wait(2);
    FinishStep();
}

void ChieuNang::FinishStep() {
    isDone = true;
    Report(&FarmManager::CheckFinishChieuNang);
}

// ---- BonPhan: fertilise -------------------------------------------------

ENGINE_DEFINE_COMPONENT(BonPhan)
void BonPhan::Describe(engine::TypeBuilder<BonPhan>& t) {
    t.Field("boxCollider", &BonPhan::area)
        .Field("activedAnimation", &BonPhan::activedAnimation)
        .Field("odatController", &BonPhan::odatController);
}

engine::Routine BonPhan::Play() {
    BeginWork();
    co_await engine::Wait(2);
    co_await engine::Wait(3);
    ShowWork(false);
    // Grows at second 5, after waits of 2 and 3 s; the report comes at 7.
    GrowTree(*this, TreeState::Level3);
    co_await engine::Wait(2);
    FinishStep();
}

void BonPhan::FinishStep() {
    isDone = true;
    Report(&FarmManager::CheckFinishBonPhan);
}

} // namespace com::wrenlet::mirel::farm

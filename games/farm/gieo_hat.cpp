/*
 * Takes one plot from its bubble to a planted tree. Init() shows the bubble and listens for its
 * tap, the tap enables the seed spot and brings in the seed bar, and Actived() takes over the
 * dropped seed's id and picture and starts Sow(). The flag isHiden marks the plot as taken from
 * the start of Sow(), while isDone follows only at its end. FarmManager is told last, so that it
 * can check whether the sowing stage is over.
 */
#include "games/farm/gieo_hat.h"

#include "games/farm/effect_helper.h"
#include "games/farm/farm_manager.h"
#include "games/farm/odat_controller.h"
#include "games/farm/text_box.h"
#include "games/farm/ui_item_drag.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(GieoHat)
void GieoHat::Describe(engine::TypeBuilder<GieoHat>& t) {
    t.Field("textBox", &GieoHat::textBox)
        .Field("handEffect", &GieoHat::handEffect)
        .Field("box", &GieoHat::box)
        .Field("activedAnimation", &GieoHat::activedAnimation)
        .Field("hatgiongRender", &GieoHat::hatgiongRender)
        .Field("animationRender", &GieoHat::animationRender)
        .Field("odatController", &GieoHat::odatController)
        .Operation("Init", [](GieoHat& g) { g.Init(); })
        .Operation("TextBoxClick", [](GieoHat& g) { g.TextBoxClick(); });
}

// The parent lookup runs only while the handle is empty; its result is then kept for later calls.
OdatController* GieoHat::Plot() {
    if (!odatController) odatController = GetObject().GetComponentInParent<OdatController>();
    return odatController.Get();
}

bool GieoHat::ReadyForTouch() const { return box && box->Enabled() && !isHiden; }

void GieoHat::Init() {
    // Zero means no handler has been added yet, so calling Init() again shows the bubble without
    // making one tap count twice.
    if (textBox && clickHandler == 0) {
        clickHandler = textBox->OnClick.Add(engine::WeakCall(this, &GieoHat::TextBoxClick));
    }
    if (textBox) textBox->GetObject().SetActive(true);
}

void GieoHat::TextBoxClick() {
    if (isHiden) return;
    if (box) box->SetEnabled(true);
    if (textBox) textBox->GetObject().SetActive(false);
    if (FarmManager* farm = FarmManager::Instance()) {
        farm->ShowPopupSeeds();
        farm->SwapTextBox(*this);
    }
    OdatController* plot = Plot();
    engine::Vec3 at = plot ? plot->GetObject().Position() : GetObject().Position();
    EffectHelper::Pick(at + engine::Vec3{0.5f, 0.5f, 0});
}

void GieoHat::HidenTextbox() {
    engine::Log("HidenTextbox 0");
    // A plot already sown must not get its bubble back when the selection moves to another plot.
    if (isHiden) return;
    engine::Log("HidenTextbox 1");
    if (textBox) textBox->GetObject().SetActive(true);
    if (box) box->SetEnabled(false);
}

void GieoHat::Actived(UIItemDrag& seed) {
    // One sowing per plot: a second seed lifted over the spot in the same
    // moment (the packet can pull out several) finds the plot taken.
    if (isHiden) {
        engine::Log("Gieo Hat " + GetObject().Path() + ": already sown, " + seed.GetObject().Name() + " ignored");
        return;
    }
    engine::Log("Gieo Hat " + seed.GetObject().Name());
    IdSeed = seed.GetIdSeed();
    sprite = seed.GetSpriteIcon();
    StartRoutine(Sow());
}

engine::Routine GieoHat::Sow() {
    // Set before the first wait, so a seed arriving during the 5.5 s of sowing is turned away in
    // Actived().
    isHiden = true;
    if (box) box->SetEnabled(false);
    if (textBox) textBox->GetObject().SetActive(false);
    if (handEffect) handEffect->SetActive(false);
    if (FarmManager* farm = FarmManager::Instance()) farm->HidenPopupSeeds();
    co_await engine::Wait(1);
    if (activedAnimation) activedAnimation->SetActive(true);
    SpriteAccess::Set(animationRender.Get(), sprite);
    SpriteAccess::FadeTo(hatgiongRender.Get(), 1, 3).SetEase(engine::Ease::Linear);
    // Half a second longer than the 3 s fade, so the seed is fully visible before the animation
    // goes off.
    co_await engine::Wait(3.5f);
    if (activedAnimation) activedAnimation->SetActive(false);
    co_await engine::Wait(1);
    // The flag and the tree come before the report, so a check made in that call already counts
    // this plot as sown.
    isDone = true;
    if (OdatController* plot = Plot()) plot->SetActivedTree(IdSeed);
    if (FarmManager* farm = FarmManager::Instance()) farm->CheckFinishGieoHat();
}

void GieoHat::OnSelected() {
    if (FarmManager* farm = FarmManager::Instance()) farm->ShowPopupSeeds();
    if (box) box->SetEnabled(true);
    ShowHandEffect();
}

void GieoHat::ShowHandEffect() {
    if (handEffect) handEffect->SetActive(true);
}

} // namespace com::wrenlet::mirel::farm

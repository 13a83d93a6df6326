/*
 * Counts a plot's harvest tap by tap. Init arms the step once and picks the number of pieces, Show
 * brings up the produce and the tap area a second later, and Press makes a piece or, when none is
 * left, calls Finish. Finish hands piecesMade to the farm's harvest list, the one the shop later
 * copies.
 */
#include "games/farm/thu_hoach.h"

#include "games/farm/effect_helper.h"
#include "games/farm/farm_manager.h"
#include "games/farm/odat_controller.h"
#include "games/farm/text_box.h"
#include "games/farm/tree.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(ThuHoach)
void ThuHoach::Describe(engine::TypeBuilder<ThuHoach>& t) {
    t.Field("textBox", &ThuHoach::textBox)
        .Field("activedCollider2D", &ThuHoach::activedCollider2D)
        .Field("iconList", &ThuHoach::iconList)
        .Field("odatController", &ThuHoach::odatController)
        .Field("maxStack", &ThuHoach::maxStack)
        .Operation("Init", [](ThuHoach& h) { h.Init(); })
        .Operation("Press", [](ThuHoach& h) { h.Press(); });
}

OdatController* ThuHoach::Plot() {
    // Looked up among the parents on first need when the scene sets no plot, then kept.
    if (!odatController) odatController = GetObject().GetComponentInParent<OdatController>();
    return odatController.Get();
}

void ThuHoach::Init() {
    // isActived is not reset here, so a plot is armed once and a repeated Init cannot restart the
    // count.
    if (isActived) return;
    maxStack = engine::Rng().Range(2, 4); // 2 or 3
    countStack = maxStack;
    piecesMade = 0;
    isActived = true;
    OdatController* plot = Plot();
    if (Tree* tree = plot ? plot->GetTreeActived() : nullptr) tree->Upgrade(TreeState::Level4);
    if (FarmManager* farm = FarmManager::Instance()) _sprite = farm->GetIconFarmItem(plot ? plot->GetIndex() : 0);
    StartRoutine(ShowLater());
}

engine::Routine ThuHoach::ShowLater() {
    co_await engine::Wait(1);
    Show();
}

void ThuHoach::Show() {
    for (auto& icon : iconList) SpriteAccess::Set(icon.Get(), _sprite);
    if (textBox) textBox->GetObject().SetActive(true);
    if (activedCollider2D) activedCollider2D->SetEnabled(true);
}

void ThuHoach::Press() {
    if (!isActived || isDone) return;
    // The test is below 0, not at 0, which gives one piece more than maxStack: with 2 the count
    // goes 2, 1, 0, -1 over three taps, and the fourth tap finishes.
    if (countStack < 0) {
        Finish();
        return;
    }
    countStack -= 1;
    SwampItem();
}

void ThuHoach::SwampItem() {
    FarmManager* farm = FarmManager::Instance();
    if (!farm || !farm->GetFarmItemPrefab()) {
        engine::LogWarning("ThuHoach " + GetObject().Path() + ": no produce template, piece skipped");
        // The tap is already counted in Press, so the step can still end; piecesMade stays, and
        // the harvest gets no piece that was not made.
        return;
    }
    engine::Object* piece = GetWorld()->Instantiate(*farm->GetFarmItemPrefab(), GetObject().Position(), &farm->GetObject());
    piece->SetRotation(0);
    OdatController* plot = Plot();
    // The produce piece (FarmItem) takes its id through its named operation.
    engine::SendTo(*piece, "Init", plot ? plot->GetIndex() : 0);
    piece->SetActive(true);
    ++piecesMade;
    EffectHelper::Pick(piece->Position());
}

void ThuHoach::Finish() {
    OdatController* plot = Plot();
    if (Tree* tree = plot ? plot->GetTreeActived() : nullptr) tree->Upgrade(TreeState::Done);
    if (textBox) textBox->GetObject().SetActive(false);
    // From here on Press does nothing, so the pieces are added to the harvest once.
    isDone = true;
    if (FarmManager* farm = FarmManager::Instance()) {
        // Two plots of one seed both count: the harvest adds up.
        const int id = plot ? plot->GetIndex() : 0;
        auto& harvest = farm->HarvestList();
        if (id >= 0 && size_t(id) < harvest.size()) harvest[id].amount += piecesMade;
        else engine::LogWarning("ThuHoach: no harvest entry for tree " + std::to_string(id));
        // After the addition, so the farm's check finds this plot's pieces in the list.
        farm->CheckShowFinish();
    }
}

} // namespace com::wrenlet::mirel::farm

/*
 * Gives a plot's steps one common way in and plants its tree. Each Show method passes its own step
 * to Arm, which starts it or logs that the plot lacks it; the order of the steps is left to the
 * caller. SetActivedTree turns a seed id into a tree template and keeps the planted Tree in
 * treeActived.
 */
#include "games/farm/odat_controller.h"

#include "games/farm/farm_manager.h"
#include "games/farm/gieo_hat.h"
#include "games/farm/plot_steps.h"
#include "games/farm/thu_hoach.h"
#include "games/farm/tree.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(OdatController)
void OdatController::Describe(engine::TypeBuilder<OdatController>& t) {
    t.Field("daoHo", &OdatController::daoHo)
        .Field("gieoHat", &OdatController::gieoHat)
        .Field("napDat", &OdatController::napDat)
        .Field("tuoiNuoc", &OdatController::tuoiNuoc)
        .Field("chieuNang", &OdatController::chieuNang)
        .Field("bonPhan", &OdatController::bonPhan)
        .Field("thuHoach", &OdatController::thuHoach)
        .Field("baseSortOder", &OdatController::baseSortOder);
}

namespace {
// A plot may lack a step: the warning names it and the other plots go on. Callers that need the
// step afterwards must test the handle themselves, as the harvest stage does with thuHoach.
template <class Step>
void Arm(const engine::Handle<Step>& step, const OdatController& plot, const char* what) {
    if (step) step->Init();
    else engine::LogWarning("OdatController " + plot.GetObject().Path() + ": no " + what + " step, skipped");
}
} // namespace

void OdatController::ShowDaoHo() { Arm(daoHo, *this, "DaoHo"); }
void OdatController::ShowGieoHat() { Arm(gieoHat, *this, "GieoHat"); }
void OdatController::ShowNapDat() { Arm(napDat, *this, "NapDat"); }
void OdatController::ShowTuoiNuoc() { Arm(tuoiNuoc, *this, "TuoiNuoc"); }
void OdatController::ShowChieuNang() { Arm(chieuNang, *this, "ChieuNang"); }
void OdatController::ShowBonPhan() { Arm(bonPhan, *this, "BonPhan"); }
void OdatController::ShowThuHoach() { Arm(thuHoach, *this, "ThuHoach"); }

void OdatController::SetActivedTree(int idTree) {
    FarmManager* farm = FarmManager::Instance();
    // The controller decides which ids are trees and may put another in place of idTree. Without a
    // controller the id becomes 0 and no template is found, so the method ends with nothing
    // planted.
    const int id = farm ? farm->ClampTreeId(idTree) : 0;
    if (id != idTree) engine::LogWarning("OdatController: seed id " + std::to_string(idTree) + " is not a tree, " + std::to_string(id) + " planted");
    // Stored before the template is looked up, so the id is set even when nothing gets planted.
    _idTree = id;
    engine::TemplateRef tpl = farm ? farm->GetTreeInList(id) : nullptr;
    if (!tpl) {
        engine::LogWarning("OdatController " + GetObject().Path() + ": no tree template, nothing planted");
        return;
    }
    engine::Object* copy = GetWorld()->Instantiate(*tpl, &GetObject());
    // The Tree may sit below the top object of the copy. If there is none, the copy stays in the
    // world and treeActived is empty, so test it before use.
    treeActived = copy->GetComponentInChildren<Tree>(true);
    if (!treeActived) engine::LogWarning("OdatController: tree template " + tpl->Name() + " has no Tree");
}

} // namespace com::wrenlet::mirel::farm

/*
 * Guards a plot step with two flags that nothing here clears: `armed`, set by Init, and `started`,
 * set as the work begins. The work itself is the subclass's Play, which uses BeginWork and
 * ShowWork for the parts that steps share.
 */
#include "games/farm/plot_step.h"

#include "games/farm/odat_controller.h"
#include "games/farm/text_box.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(PlotStep)
void PlotStep::Describe(engine::TypeBuilder<PlotStep>& t) {
    t.Field("textBox", &PlotStep::textBox)
        .Field("handEffect", &PlotStep::handEffect)
        .Operation("Init", [](PlotStep& s) { s.Init(); })
        .Operation("Actived", [](PlotStep& s) { s.Actived(); });
}

OdatController* PlotStep::Plot() {
    // Looked up on first use and kept; stays null, and is searched for again, while no parent has
    // one.
    if (!odatController) odatController = GetObject().GetComponentInParent<OdatController>();
    return odatController.Get();
}

void PlotStep::Init() {
    armed = true;
    if (textBox) textBox->GetObject().SetActive(true);
    if (area) area->SetEnabled(true);
}

void PlotStep::Actived() {
    // A refused call changes no flag, so a tool released too early does not use up the step.
    if (!armed) {
        engine::Log(Type().name + " " + GetObject().Path() + ": not armed yet, ignored");
        return;
    }
    if (started) {
        engine::Log(Type().name + " " + GetObject().Path() + ": already started, ignored");
        return;
    }
    // Set before the routine starts, so a second release during its seconds of waiting is refused.
    started = true;
    StartRoutine(Play());
}

void PlotStep::BeginWork() {
    if (area) area->SetEnabled(false);
    if (textBox) textBox->GetObject().SetActive(false);
    if (handEffect) handEffect->SetActive(false);
    ShowWork(true);
}

void PlotStep::ShowWork(bool on) {
    if (activedAnimation) activedAnimation->SetActive(on);
}

} // namespace com::wrenlet::mirel::farm

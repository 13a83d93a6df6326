/*
 * Decides at scene start whether to show the rating panel, and opens it at once or after a wait.
 * Two static flags carry the state from one scene's controller to the next: dueThisRun is set when
 * the wait begins, shownThisRun when the panel opens.
 */
#include "services/rating_controller.h"

#include "platform/services/parental_gate.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/services/store.h"
#include "shell/save_ultil.h"

ENGINE_DEFINE_COMPONENT(RatingController)

bool RatingController::shownThisRun = false;
bool RatingController::dueThisRun = false;

void RatingController::Describe(engine::TypeBuilder<RatingController>& t) {
    t.Field("ratingLink", &RatingController::ratingLink)
        .Field("uiPanel", &RatingController::uiPanel)
        .Field("ratingButotn", &RatingController::ratingButotn)
        .Field("popups", &RatingController::popups)
        .Operation("ShowRating", [](RatingController& r) { r.ShowRating(); })
        .Operation("RatingClick", [](RatingController& r) { r.RatingClick(); })
        .Operation("Close", [](RatingController& r) { r.Close(); });
}

void RatingController::OnStart() {
    if (shownThisRun) return;
    if (dueThisRun) {
        Open(); // the child left before the prompt came; it waits no longer
        return;
    }
    int launches = SaveUltil::GetCountOpen();
    if (launches == 5 || launches == 10) ShowRating();
}

void RatingController::ShowRating() {
    // Set before the wait, because the scene may go first: if it is left after 1 s, the next
    // controller finds due true and shown false and opens at once.
    dueThisRun = true;
    StartRoutine(OpenAfterDelay());
}

engine::Routine RatingController::OpenAfterDelay() {
    co_await engine::Wait(2.0f);
    Open();
}

void RatingController::Open() {
    shownThisRun = true;
    for (auto& popup : popups)
        if (popup) popup->SetActive(false);
    // With four children under the parent, the panel moves to index 3, the last place.
    if (engine::Object* panel = uiPanel.Get()) {
        // Over every other button of the scene: its backdrop takes the touches.
        if (engine::Object* parent = panel->Parent()) panel->SetSiblingIndex(parent->ChildCount() - 1);
        panel->SetActive(true);
    }
}

// The store page leaves the app, so a grown-up answers the gate first.
void RatingController::RatingClick() {
    // The callback gets its own copy of the link, so it needs nothing from this component when the
    // answer comes.
    std::string link = ratingLink;
    engine::ParentalGate::Of(*GetWorld()).Ask("rating", [link](bool passed) {
        if (passed) engine::Store::Get().OpenRating(link);
    });
}

void RatingController::Close() {
    // The popups that Open switched off are not switched on again here.
    if (uiPanel) uiPanel->SetActive(false);
}

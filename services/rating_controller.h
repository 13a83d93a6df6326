#pragma once
// RatingController: invites the user to rate the app on the fifth and the
// tenth launch, 2 s after its scene opens, hiding the other popups. It opens
// at most once per run, however often its scene does. RatingClick opens the
// app's store page through the store.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class RatingController : public engine::Component {
    ENGINE_COMPONENT(RatingController, engine::Component)

public:
    std::string ratingLink;
    engine::Handle<engine::Object> uiPanel;
    engine::Handle<engine::Object> ratingButotn; // its press is wired in the scene
    std::vector<engine::Handle<engine::Object>> popups;

    void OnStart() override;
    void ShowRating();
    void RatingClick();
    void Close();

    // The panel has been opened in this run (tests, a relaunch in one process).
    static bool shownThisRun;

private:
    engine::Routine OpenAfterDelay();
};

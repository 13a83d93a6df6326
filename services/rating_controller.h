#pragma once
// RatingController: invites the user to rate the app on the fifth and the
// tenth launch, 2 s after its scene opens, hiding the other popups and
// drawn over the rest of the scene, which takes no touch while it shows. It
// opens once per run: when the scene was left before the 2 s were up, it
// opens on the first frame of the scene's next visit in that run. RatingClick opens the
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
    // The 2 s wait began in this run (its scene may have gone before the end).
    static bool dueThisRun;

private:
    engine::Routine OpenAfterDelay();
    void Open();
};

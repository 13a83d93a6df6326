#pragma once
// Loading: the loading overlay every navigating scene carries. Navigation
// writes the wanted scene into Loading::nameLv and activates the overlay; on
// its first frame the overlay runs the loading routine, which hides the
// banner and the scene's buttons, runs the bar, asks for an interstitial and
// opens "home" or "select" in place, or the host "SceneRemote" for any other
// name. From activation to the scene change: 3.6 s.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class Loading : public engine::Component {
    ENGINE_COMPONENT(Loading, engine::Component)

public:
    // The scene to open next; read only at the end of the routine, so the
    // last navigation written before then wins.
    static std::string nameLv;

    engine::Handle<engine::Object> thanhLoad; // the bar; its animation starts 1.1 s in
    engine::Handle<engine::Object> nut;       // the scene's buttons, tagged "cacnut" (may be none)

    void OnStart() override;
    engine::Routine Load();

    // Opens name the way the routine does: a menu in place, anything else
    // through the host.
    static void OpenScene(engine::World& world, const std::string& name);

    // A loading screen is up: this overlay, the download overlay, or the
    // mini-game host while its loading canvas shows.
    static bool Showing(engine::World& world);
};

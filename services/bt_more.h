#pragma once
// BtMore: the more-games button. On the home scene it opens the maker's
// store page (moreUrl, or the maker's page when that is empty) 0.2 s after
// the press; elsewhere it opens MoreGameInManager's popup over its canvas.
// Links pass the link opener's checks and the parental gate.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class Canvas;
}

class BtMore : public engine::Component {
    ENGINE_COMPONENT(BtMore, engine::Component)

public:
    // The maker's store page (a release setting).
    static constexpr const char* MakerStorePage = "https://play.google.com/store/apps/developer?id=Wrenlet";

    std::string moreUrl;
    bool isHome = false;
    engine::Handle<engine::Canvas> canvas;

    void OnStart() override;
    void click();

private:
    engine::Routine OpenStorePage();
};

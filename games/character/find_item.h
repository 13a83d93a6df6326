#pragma once
// FindItem: the hint button of find and count, showing how many hints are
// left. A tap raises OnClick (the scene sends it to FindManager.ShowFind)
// and punches the button.
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "shell/button_action.h"
#include "toolkit/next_touch.h"

namespace engine {
class UiText;
}

namespace com::wrenlet::mirel::dance {

class ItemMath;

class FindItem : public ButtonAction, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(FindItem, ButtonAction)
public:
    engine::Event<> OnClick;
    engine::Vec3 scaleTo{1, 1, 1};
    float timeAnimation = 0.5f;
    engine::Handle<engine::UiText> textCounter;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::Handle<ItemMath> math;

    void OnStart() override { UpdateText(); }
    void Pressed() override;
    void ClickAnimation();
    // The text shows the hints left.
    void UpdateText();
    // Hints left, as stored (the store's one reader says what a damaged count reads as).
    static int HintsLeft();

    bool ReadyForTouch() const override { return HintsLeft() > 0; }
};

} // namespace com::wrenlet::mirel::dance

#pragma once
// TextBoxCanvas: a customer's order bubble: what it wants and how many
// ("x2"). It pops up (scale 0 to 1, OutBounce, 0.5 s) when shown.
#include "games/farm/sprite_access.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class TextBoxCanvas : public engine::Component {
    ENGINE_COMPONENT(TextBoxCanvas, engine::Component)
public:
    static constexpr float kPopSeconds = 0.5f;

    engine::Handle<engine::Object> _icon;
    engine::Handle<engine::Object> _amount;

    void Show(const SpriteRef& sprite, int amount);
    void Hiden();
};

} // namespace com::wrenlet::mirel::farm

#pragma once
// DanceItem: a bubble of the dance mode with the picture of one dance.
// Tapped, it tells its callback, pops (grows and fades in 0.5 s) and is
// gone; it can be tapped once.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
class SpriteRenderer;
} // namespace engine

namespace com::wrenlet::mirel::dance {

class DanceItem : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(DanceItem, engine::Component)
public:
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopSeconds = 0.5f;

    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    int itemId = 0;
    engine::Handle<engine::ContactArea> collider2d;
    std::function<void(DanceItem&)> onClick;

    int ItemId() const { return itemId; }

    void OnPointerDown(const engine::PointerEvent&) override;
    void Init(int id, const engine::Sprite& sprite);
    void ClickEffect();

    bool ReadyForTouch() const override;
};

} // namespace com::wrenlet::mirel::dance

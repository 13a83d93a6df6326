#pragma once
// KinhDeo: where the glasses go. The first touch of a tool puts them on:
// they appear drawn on top, shrinking from 1.5 times their size and turning
// in from 220 degrees over 1 s, then settle into their place among the
// girl's parts.
#include "games/character/care_target.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

class KinhDeo : public engine::Component, public CareTarget {
    ENGINE_COMPONENT(KinhDeo, engine::Component)
public:
    static constexpr int kArrivingOrder = 24;
    static constexpr int kWornOrder = 8;
    static constexpr float kFromScale = 1.5f;
    static constexpr float kFromTurn = 220;
    static constexpr float kSeconds = 1;

    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::ContactArea> collider2d;

    void OnContactEnter(engine::ContactArea& other) override;
    int Reactions() const override { return worn ? 1 : 0; }
    bool ReadyForTouch() const override { return !worn && AreaOn(collider2d.Get()); }

private:
    bool worn = false;
};

} // namespace com::wrenlet::mirel::dance

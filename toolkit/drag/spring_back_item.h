#pragma once
// SpringBackItem: the light drag of the toolkit (ItemMove) and of the
// scenes' own small tools (the dog's scoop and rubbish bags). Pressed, it
// follows the finger keeping the grab point, at depth 10, its sprite drawn 3
// steps above where it started; released, it flies back to where it stood on
// its first frame in 0.3 s with its contact area off, so a drop can be taken
// by one target only, and at home its area and sorting order come back.
// ReActive() puts it home at once (a flight under way ends there, area on).
//
// Hidden while held, it lets go without flying (the engine sends no release
// to a hidden object): the hold ends, its sorting order comes back and
// LetGo(false) runs, so it is whole again when a scene shows and ReActive()s
// it. Subclasses add what a press and a release show and sound through
// Picked(), LetGo(released) and Rested().
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/tween/tween_handle.h"
#include "toolkit/next_touch.h"

namespace engine {
class SpriteRenderer;
}

class SpringBackItem : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(SpringBackItem, engine::Component)

public:
    static constexpr float kBackSeconds = 0.3f;
    static constexpr int kLift = 3;
    static constexpr float kDragDepth = 10;

    engine::Handle<engine::SpriteRenderer> rendererImage; // the object's own sprite when not set
    engine::Vec3 offset;   // item minus pointer at the press
    bool isMove = false;   // held
    engine::Vec3 startPos; // local, taken on the first frame
    int starOder = 0;      // the sprite's sorting order on the first frame

    void OnStart() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    void ReActive();
    // Not while it flies home.
    bool ReadyForTouch() const override { return !flight.IsActive(); }

protected:
    virtual void Picked() {}
    // released: a real release (false: hidden while held).
    virtual void LetGo(bool /*released*/) {}
    // The end of ReActive().
    virtual void Rested() {}
    void SetSortingOrder(int order);
    void SetAreaEnabled(bool on);

private:
    engine::TweenHandle flight;
};

#pragma once
// ItemDrag: the character games' drag item. Pressed, it follows the finger
// (keeping the grab point) and draws 10 sorting steps higher; released, it
// tells its owner (onStopDrag), then flies back to its start position with
// its contact area off and fires onEndDrag once it is back. It looks for no
// target itself: the tools and items built on it listen to its events.
//
// An owner that takes the item on release (hides it, or switches the drag
// off, inside onStopDrag, as a placed item does) ends the release there: the
// item is put back at its start position out of sight, with no flight and
// no onEndDrag, so nothing of a placed item comes back later to act on the
// scene. Switching the drag off or hiding the item while it is held lets go
// of the finger.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::dance {

// How a released item goes back: flying over 0.5 s, or snapping in 0.01 s.
enum class MouseUpType { Back = 0, Normal = 1 };

class ItemDrag : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(ItemDrag, engine::Component)
public:
    static constexpr float kBackSeconds = 0.5f;
    static constexpr float kNormalSeconds = 0.01f;
    static constexpr float kDeactivedSeconds = 1.0f;
    static constexpr int kDragOrderRise = 10;

    MouseUpType mouseUpType = MouseUpType::Back;
    engine::Ease backEase = engine::Ease::InBack;
    engine::Vec3 offset;
    bool isDrag = false;
    bool isBack = false;
    int startOder = 0;
    int dragOder = kDragOrderRise;
    engine::Vec3 startPositon;
    engine::Handle<engine::ContactArea> box;
    engine::Event<> onStartDrag;
    engine::Event<> onEndDrag;
    engine::Event<> onStopDrag;

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent&) override { PointerDown(); }
    void OnPointerUp(const engine::PointerEvent&) override { PointerUp(); }

    void PointerDown();
    void PointerUp();
    void Stop() { isDrag = false; }
    void StopDrag();
    void Deactived();
    void DefaultActived();
    // positionSwap becomes the start position and the item is put there.
    void ResetPosition(engine::Vec3 positionSwap);
    engine::Vec3 GetMousePosition() const;

    // Takes a press: switched on, shown, not held, not on its way back.
    bool ReadyForTouch() const override;

private:
    void TakeFirstFrame();
    void FlyBack(float seconds, bool endAfter);
    engine::TweenHandle flight;
    bool startTaken = false;
};

} // namespace com::wrenlet::mirel::dance

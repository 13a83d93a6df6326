#pragma once
// ItemDrag: the farm's drag item. Pressed, it follows the finger (keeping
// the grab point) and draws 10 sorting steps higher; released, it tells its
// owner (onStopDrag) and glides back to its rest place, its contact area off
// on the way; back there it fires onEndDrag. Disabling it, or hiding its
// object, ends a drag in progress.
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/weak_call.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

// What a listener wants called at each moment of a drag; a moment left
// out is not listened to.
template <class T>
struct DragListener {
    void (T::*start)() = nullptr; // picked up
    void (T::*stop)() = nullptr;  // let go
    void (T::*end)() = nullptr;   // back at its rest place
};

// How a released item goes back: gliding over 0.5 s or jumping in 0.01 s.
enum class MouseUpType { Back = 0, Normal = 1 };

class ItemDrag : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(ItemDrag, engine::Component)
public:
    static constexpr float kBackSeconds = 0.5f;
    static constexpr float kNormalSeconds = 0.01f;

    MouseUpType mouseUpType = MouseUpType::Back;
    engine::Ease backEase = engine::Ease::InBack;
    engine::Vec3 offset;
    bool isDrag = false;
    bool isBack = false;
    int startOder = 0;
    int dragOder = 10;
    engine::Vec3 startPositon;
    engine::Handle<engine::ContactArea> box;
    engine::Event<> onStartDrag;
    engine::Event<> onStopDrag;
    engine::Event<> onEndDrag;

    // Calls listener's methods at the drag's moments for as long as it lives.
    template <class T>
    void Listen(T* listener, std::type_identity_t<DragListener<T>> calls) {
        if (calls.start) onStartDrag.Add(engine::WeakCall(listener, calls.start));
        if (calls.stop) onStopDrag.Add(engine::WeakCall(listener, calls.stop));
        if (calls.end) onEndDrag.Add(engine::WeakCall(listener, calls.end));
    }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent&) override { PointerDown(); }
    void OnPointerUp(const engine::PointerEvent&) override { PointerUp(); }

    void PointerDown();
    void PointerUp();
    void Stop() { isDrag = false; }
    void Deactived();
    void DefaultActived();
    void StopDrag();
    // The rest place becomes p and the item is put there.
    void ResetPosition(engine::Vec3 p);
    engine::Vec3 GetMousePosition() const;
    // Not while held or on its way home.
    bool ReadyForTouch() const override { return !isDrag && !isBack; }

private:
    void MoveBack(float seconds, bool arriveAgain);
    void Record();
    engine::TweenHandle moveBack;
    bool recorded = false;
};

} // namespace com::wrenlet::mirel::farm

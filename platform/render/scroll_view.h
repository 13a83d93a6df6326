#pragma once
// A scrolling window onto a content object bigger than itself. The view is
// this object's rectangle; what lies under it is clipped to it (for drawing
// and for the pointer). The normalised position runs 0..1 on each axis: 0
// shows the content's left (or bottom) edge, 1 its right (or top) edge;
// values outside that are allowed and move the content past its edge.
// Dragging a press that began on the view or on anything inside it moves the
// content along the enabled axes; released, it glides on (inertia) and an
// elastic view springs back inside the edges. A press that travels further
// than kTapSlop while the view follows it is a scroll, not a tap: what it
// began on gets no click. OnValueChanged reports every change of the
// normalised position.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Component {
    ENGINE_COMPONENT(ScrollView, Component)
public:
    // World units a press may move and still be a tap.
    static constexpr float kTapSlop = 0.3f;

    Handle<Object> content;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds to spring most of the way back
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the speed left after a second
    bool clip = true;
    bool dragToScroll = true;      // off: only code moves it (items are dragged out instead)
    Event<Vec2> OnValueChanged;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vec2 Velocity() const { return velocity; }
    bool IsDragging() const { return dragging; }
    void StopMovement() { velocity = {}; }

    void OnEnable() override;
    void OnUpdate() override;

    // The content's bounds and the view's, in the view's own space (design pixels).
    bool Bounds(Rect& view, Rect& contentBounds) const;
    // Moves the content by delta in the view's space.
    void MoveContent(Vec2 delta);
    // Scrolls along the enabled axes so the centre of `item` (an object in
    // the content) lies at the view's centre, or as near as the content's
    // edges allow; any glide stops. False when item is not in the content.
    bool Reveal(const Object& item);

private:
    void SetAxis(int axis, float value);
    void ReportIfChanged();
    void FollowPointer(float dt);
    void Settle(float dt);

    bool dragging = false;
    Vec2 lastPointer;
    Vec2 velocity;
    Vec2 reported{-1e9f, -1e9f};
    Handle<Object> reportedContent; // a new content object starts a new baseline
};

} // namespace engine

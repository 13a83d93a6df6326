/*
 * Scrolls a content object behind a view rectangle by changing the content's local position.
 * Measuring is done in the view's own space: Bounds brings the content's rectangle there, and
 * MoveContent carries a movement back into the space of the content's parent. Each update first
 * follows the pointer, then settles overshoot or glide, and last reports the position, so
 * listeners hear of the settled result. The setters and Reveal move the content through SetAxis
 * and clear the velocity, so an earlier glide does not carry on from the new place.
 */
#include "platform/render/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/canvas.h"
#include "platform/render/render_codecs.h"
#include "platform/render/ui_graphic.h"
#include "platform/render/ui_rect.h"

ENGINE_ENUM_NAMES(engine::MovementType, {engine::MovementType::Unrestricted, "unrestricted"},
                  {engine::MovementType::Elastic, "elastic"}, {engine::MovementType::Clamped, "clamped"})

namespace engine {

ENGINE_DEFINE_COMPONENT(ScrollView)
void ScrollView::Describe(TypeBuilder<ScrollView>& t) {
    t.Field("content", &ScrollView::content)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("movementType", &ScrollView::movementType)
        .Field("elasticity", &ScrollView::elasticity)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("clip", &ScrollView::clip)
        .Field("dragToScroll", &ScrollView::dragToScroll)
        .Field("OnValueChanged", &ScrollView::OnValueChanged)
        .Operation("SetHorizontalNormalizedPosition", [](ScrollView& s, float x) { s.SetHorizontalNormalizedPosition(x); })
        .Operation("SetVerticalNormalizedPosition", [](ScrollView& s, float y) { s.SetVerticalNormalizedPosition(y); });
}

namespace {
float AxisMin(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float AxisSize(const Rect& r, int axis) { return axis == 0 ? r.w : r.h; }

// How far the content must move on an axis to be back inside its edges
// (content larger than the view covers it; smaller content stays inside it).
float Overshoot(const Rect& view, const Rect& c, int axis) {
    float vMin = AxisMin(view, axis), vSize = AxisSize(view, axis);
    float cMin = AxisMin(c, axis), cSize = AxisSize(c, axis);
    // The range allowed for the content's near edge. For a view from 0 to 100, content 300 long
    // may start between -200 and 0, so a start at 20 gives -20 and one at -230 gives 30; content
    // 40 long may start between 0 and 60.
    float lo = std::min(vMin, vMin + vSize - cSize), hi = std::max(vMin, vMin + vSize - cSize);
    if (cMin < lo) return lo - cMin;
    if (cMin > hi) return hi - cMin;
    return 0;
}
} // namespace

// Gives both rectangles in the view's space; on false neither output has been written.
bool ScrollView::Bounds(Rect& view, Rect& bounds) const {
    Object* c = content.Get();
    if (!c) return false;
    UiNode viewNode = ResolveUiNode(GetObject(), false), contentNode = ResolveUiNode(*c, false);
    if (!viewNode.Valid() || !contentNode.Valid()) return false;
    view = viewNode.rect;
    // Goes from the content through canvas space into the view's axes. Content turned against the
    // view is measured by its enclosing box.
    Affine toView = viewNode.toCanvas.Inverse() * contentNode.toCanvas;
    const Rect& r = contentNode.rect;
    Vec2 corners[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.x + r.w, r.y}), toView.Apply({r.x, r.y + r.h}),
                       toView.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 p : corners) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// 0 means the near edges meet, 1 the far edges. With a view from 0 to 100 and content 300 long
// starting at -50, 200 is hidden and the offset is 50, giving 0.25. Past an edge the result leaves
// the range 0 to 1.
Vec2 ScrollView::NormalizedPosition() const {
    Rect view, c;
    if (!Bounds(view, c)) return {0, 0};
    float out[2];
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = AxisSize(c, axis) - AxisSize(view, axis);
        float offset = AxisMin(view, axis) - AxisMin(c, axis);
        // With nothing hidden there is no range to divide by, so only the side the content has
        // shifted to is told.
        if (hidden <= 1e-4f) out[axis] = offset > 0 ? 1.0f : 0.0f;
        else out[axis] = offset / hidden;
    }
    return {out[0], out[1]};
}

void ScrollView::MoveContent(Vec2 delta) {
    Object* c = content.Get();
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    UiNode viewNode = ResolveUiNode(GetObject(), false);
    Object* parent = c->Parent();
    if (!viewNode.Valid() || !parent) return;
    UiNode parentNode = ResolveUiNode(*parent, false);
    if (!parentNode.Valid()) return;
    // From the view's space into the space the content's position is in.
    Vec2 local = parentNode.toCanvas.Inverse().ApplyVector(viewNode.toCanvas.ApplyVector(delta));
    Vec3 p = c->LocalPosition();
    c->SetLocalPosition({p.x + local.x, p.y + local.y, p.z});
}

// The reverse of NormalizedPosition: 0.25 with 200 hidden puts the content's near edge 50 before
// the view's. The value is not clamped here, and a non-finite one is refused before it can reach
// the content's position.
void ScrollView::SetAxis(int axis, float value) {
    Rect view, c;
    if (!Bounds(view, c) || !std::isfinite(value)) return;
    float hidden = AxisSize(c, axis) - AxisSize(view, axis);
    float wantedMin = AxisMin(view, axis) - value * hidden;
    float delta = wantedMin - AxisMin(c, axis);
    MoveContent(axis == 0 ? Vec2{delta, 0} : Vec2{0, delta});
}

bool ScrollView::Reveal(const Object& item) {
    Object* c = content.Get();
    bool inside = false;
    // The content itself counts as inside; without content no object matches and the call fails.
    for (const Object* o = &item; o && !inside; o = o->Parent()) inside = o == c;
    Rect view, bounds;
    if (!inside || !Bounds(view, bounds)) return false;
    UiNode viewNode = ResolveUiNode(GetObject(), false), itemNode = ResolveUiNode(item, false);
    if (!itemNode.Valid()) return false;
    const Rect& r = itemNode.rect;
    Vec2 centre = (viewNode.toCanvas.Inverse() * itemNode.toCanvas).Apply({r.x + r.w / 2, r.y + r.h / 2});
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = AxisSize(bounds, axis) - AxisSize(view, axis);
        if (!axes[axis] || hidden <= 1e-4f) continue;
        float offset = AxisMin(view, axis) - AxisMin(bounds, axis); // how far the content is scrolled now
        // The offset that brings the item's centre to the view's centre: in a view of 100 with
        // content of 300 unscrolled, a centre at 120 wants 70, which is 0.35 of the hidden 200.
        float wanted = offset + (axis == 0 ? centre.x : centre.y) - (AxisMin(view, axis) + AxisSize(view, axis) / 2);
        // Clamped, so an item near an end does not pull the content past its edge. The move runs
        // along one axis of the view, so the centre and bounds measured before the loop still hold
        // for the other.
        SetAxis(axis, std::clamp(wanted / hidden, 0.0f, 1.0f));
    }
    velocity = {};
    ReportIfChanged();
    return true;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    SetAxis(0, p.x);
    SetAxis(1, p.y);
    velocity = {};
    ReportIfChanged();
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetAxis(0, x);
    velocity.x = 0;
    ReportIfChanged();
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetAxis(1, y);
    velocity.y = 0;
    ReportIfChanged();
}

void ScrollView::ReportIfChanged() {
    Vec2 now = NormalizedPosition();
    // True after OnEnable's marker value or when the content was exchanged; the position is then
    // stored without an event.
    bool first = reported.x < -1e8f || reportedContent.Get() != content.Get();
    reportedContent = content;
    // The stored position stays as it was here, so a slow drift adds up until it is large enough
    // to report.
    if (!first && std::fabs(now.x - reported.x) < 1e-5f && std::fabs(now.y - reported.y) < 1e-5f) return;
    // Stored before the event, so a listener that scrolls again is compared with the new position.
    reported = now;
    if (!first) OnValueChanged.Invoke(now);
}

void ScrollView::OnEnable() {
    reported = {-1e9f, -1e9f};
    ReportIfChanged(); // the starting position is not a change
    dragging = false;
    velocity = {};
}

// Follows a held press that began on the view or inside it.
void ScrollView::FollowPointer(float dt) {
    World* w = GetWorld();
    InputSystem* input = w ? w->GetSystem<InputSystem>() : nullptr;
    Object* pressed = input && input->PointerHeld() ? input->PressedObject() : nullptr;
    bool ours = dragToScroll && pressed && (pressed == &GetObject() || pressed->IsChildOf(&GetObject()));
    const Canvas* canvas = Canvas::RootOf(GetObject());
    if (!ours || !canvas) {
        dragging = false;
        return;
    }
    UiNode viewNode = ResolveUiNode(GetObject(), false);
    Vec2 canvasPoint = CanvasToScreen(*canvas, input->View()).Inverse().Apply(input->PointerScreen());
    Vec2 point = viewNode.toCanvas.Inverse().Apply(canvasPoint);
    // The first frame of a drag only notes the pointer, so the content does not jump, and a
    // running glide stops.
    if (!dragging) {
        dragging = true;
        lastPointer = point;
        velocity = {};
        return;
    }
    // Past the tap distance the press counts as a scroll, so what lies under it is not clicked;
    // shorter presses stay clicks.
    if (input->PressTravel() > kTapSlop) input->CancelClick();
    Vec2 delta = point - lastPointer;
    lastPointer = point;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Rect view, c;
    if (movementType == MovementType::Elastic && Bounds(view, c)) {
        // Past an edge the content follows at half the pointer's pace.
        if (Overshoot(view, c, 0) != 0) delta.x *= 0.5f;
        if (Overshoot(view, c, 1) != 0) delta.y *= 0.5f;
    }
    MoveContent(delta);
    // Averaged with the earlier value to even out jitter: from rest, a steady 100 per second gives
    // 50, then 75. A zero dt would divide by zero.
    if (dt > 0) velocity = (velocity + delta / dt) * 0.5f;
}

void ScrollView::Settle(float dt) {
    Rect view, c;
    if (!Bounds(view, c)) return;
    Vec2 move;
    // During a drag only the clamped case acts on an enabled axis; otherwise the velocity is kept
    // for the glide after release.
    for (int axis = 0; axis < 2; ++axis) {
        bool enabled = axis == 0 ? horizontal : vertical;
        float over = Overshoot(view, c, axis);
        float& v = axis == 0 ? velocity.x : velocity.y;
        float& m = axis == 0 ? move.x : move.y;
        if (!enabled) { v = 0; continue; }
        if (movementType == MovementType::Clamped && over != 0) {
            m = over;
            v = 0;
        } else if (movementType == MovementType::Elastic && over != 0 && !dragging) {
            // Closes the same share of the gap in equal time at any frame rate, about 95% after
            // elasticity seconds. With elasticity 0.1 and a dt of 1/60, k is about 0.39; zero or
            // less snaps at once.
            float k = elasticity > 0 ? 1 - std::exp(-dt * 3 / elasticity) : 1.0f;
            m = over * k;
            // The easing alone would never quite arrive, so the last half unit is taken in one
            // step.
            if (std::fabs(over - m) < 0.5f) m = over;
            v = 0;
        } else if (!dragging && inertia && v != 0) {
            m = v * dt;
            // The rate is the share of speed left after one second: at 0.25, a speed of 800 falls
            // to 200.
            v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            if (std::fabs(v) < 1) v = 0;
        } else if (!dragging) {
            v = 0;
        }
    }
    MoveContent(move);
}

void ScrollView::OnUpdate() {
    // Unscaled time keeps scrolling at its normal pace when game time is slowed or stopped.
    float dt = GetWorld() ? GetWorld()->Time().unscaledDeltaTime : 0.0f;
    FollowPointer(dt);
    Settle(dt);
    ReportIfChanged();
}

} // namespace engine

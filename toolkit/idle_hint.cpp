/*
 * Points out the next touch with a hand that taps at a point or drags along a path, and with a
 * pulse on the item's scale. Show() takes the touch and starts the loop over only when item or
 * target differ; Animate() moves time on, refreshes the button boxes, places the hand and sets the
 * pulse; Hide() ends it. Each Animate() reads the item's current scale as its rest scale, so
 * TakePulseOff() has to run before the next one, or one pulse would multiply the last.
 */
#include "toolkit/idle_hint.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/canvas.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_graphic.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_rect.h"

namespace toolkit {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kTapBob = 12;          // design pixels the hand moves in to tap
constexpr float kTapSeconds = 0.9f;
// A drag's loop: wait at the item, travel to the target, wait, come back.
constexpr float kDragHold = 0.4f, kDragOut = 1.4f, kDragBack = 1.0f;
// 0.4 + 1.4 + 0.4 + 1.0 = 3.2 s.
constexpr float kDragLoop = kDragHold + kDragOut + kDragHold + kDragBack;
constexpr float kButtonsEvery = 1; // seconds between looks at where the buttons are

// Eases in and out: 0, 0.5 and 1 map to themselves, 0.25 to about 0.16.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// The fingertip of 👆 is a little left of its box's centre, at its top;
// of 👇, at its bottom.
constexpr float kTipX = 0.08f, kTipY = 0.45f;

// Bounds all four transformed corners, so a turned node still gets an upright rectangle around it.
// An unresolved node or one without a canvas gives an empty rectangle, which Animate() drops.
engine::Rect ScreenRectOf(const engine::Object& obj, const engine::CameraView& view) {
    engine::UiNode node = engine::ResolveUiNode(obj, false);
    const engine::Canvas* canvas = engine::Canvas::RootOf(obj);
    if (!node.Valid() || !canvas) return {};
    const engine::Affine toScreen = engine::CanvasToScreen(*canvas, view) * node.toCanvas;
    const engine::Rect& r = node.rect;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (engine::Vec2 c : {engine::Vec2{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
        engine::Vec2 s = toScreen.Apply(c);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void IdleHint::EnsureHand(engine::World& world) {
    if (hand && canvas) return;
    // Without an active scene nothing is made; later Show() and Animate() calls try again.
    if (!world.ActiveScene()) return;
    engine::Object* root = world.CreateObject("NextTouchHint");
    root->AddComponent<engine::Canvas>()->sortingOrder = kCanvasOrder;
    engine::Object* h = world.CreateObject("Hand", root);
    auto* rect = h->AddComponent<engine::UiRect>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->size = {kHandSize, kHandSize};
    auto* image = h->AddComponent<engine::UiImage>();
    image->sprite = engine::Sprite::Emoji("👆");
    // Otherwise the hand could take the press meant for what lies under it.
    image->raycastTarget = false;
    h->SetActive(false);
    canvas = root;
    hand = h;
}

void IdleHint::Show(engine::World& world, const ReadyTouch& touch) {
    const bool same = current && current->item == touch.item && current->target == touch.target;
    if (!same) {
        TakePulseOff();
        time = 0;
    }
    current = touch;
    // Makes the next Animate() refresh the boxes at once instead of up to a second later.
    if (!same) sinceButtons = kButtonsEvery; // look where the buttons are now
    EnsureHand(world);
}

void IdleHint::Hide() {
    TakePulseOff();
    current.reset();
    pulsed = nullptr;
    if (hand) hand->SetActive(false);
}

// Needs current to be set. At t = 4.3 the 3.2 s loop stands at 1.1 s, halfway through the travel
// out, so along is 0.5. On legs of 100 and 300 that leaves 200 to walk: the first leg takes 100,
// and the point lies a third into the second.
engine::Vec2 IdleHint::Fingertip(float t) const {
    const std::vector<engine::Vec2>& path = current->path;
    if (path.size() < 2) return path.empty() ? engine::Vec2{} : path[0];
    // Progress along the way, 0 at the item and 1 at its end.
    float loop = std::fmod(t, kDragLoop), along;
    if (loop < kDragHold) along = 0;
    else if (loop < kDragHold + kDragOut) along = Smooth((loop - kDragHold) / kDragOut);
    else if (loop < 2 * kDragHold + kDragOut) along = 1;
    else along = 1 - Smooth((loop - 2 * kDragHold - kDragOut) / kDragBack);
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += engine::Distance(path[i - 1], path[i]);
    float left = along * total;
    for (size_t i = 1; i < path.size(); ++i) {
        const float leg = engine::Distance(path[i - 1], path[i]);
        // The last leg takes whatever is left, so rounding cannot run past the end; a leg of no
        // length counts as done, which avoids dividing by zero.
        if (left <= leg || i + 1 == path.size()) {
            const float f = leg > 0 ? std::min(1.0f, left / leg) : 1;
            return path[i - 1] + (path[i] - path[i - 1]) * f;
        }
        left -= leg;
    }
    return path.back();
}

// Tries the poses in order and takes the first that lies wholly on the screen and overlaps no
// button box; if none does, the false result makes Animate() hide the hand.
bool IdleHint::Place(engine::World& world, engine::Vec2 p) {
    engine::Object* h = hand.Get();
    engine::Canvas* c = canvas ? canvas->GetComponent<engine::Canvas>() : nullptr;
    if (!h || !c) return false;
    const engine::CameraView& view = engine::InputSystem::Of(world).View();
    const float perDesign = view.viewport.height / engine::kDesignHeight;
    const float size = kHandSize * perDesign;
    // A tap's hand moves in and out; a drag's hand rides the way.
    const float bob = current->IsDrag() ? 0 : kTapBob * perDesign * (0.5f - 0.5f * std::cos(kTwoPi * time / kTapSeconds));
    const engine::Rect screen{view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height};
    struct Pose {
        const char* glyph;
        float side;  // +1: the hand hangs below the point (screen y grows down), -1: above
        float shift; // sideways, in hand sizes, where straight below or above would cover a button
    };
    static constexpr Pose kPoses[] = {{"👆", 1, 0},    {"👇", -1, 0},    {"👆", 1, 0.6f},
                                      {"👆", 1, -0.6f}, {"👇", -1, 0.6f}, {"👇", -1, -0.6f}};
    for (const Pose& pose : kPoses) {
        // With no shift, the fingertip meets p when bob reaches its full 12 design pixels and is
        // 12 away when bob is 0, as it is throughout a drag.
        const engine::Vec2 centre{p.x + (kTipX + pose.shift) * size,
                                  p.y + pose.side * (kTipY * size + kTapBob * perDesign - bob)};
        const engine::Rect r{centre.x - size / 2, centre.y - size / 2, size, size};
        if (r.x < screen.x || r.y < screen.y || r.x + r.w > screen.x + screen.w || r.y + r.h > screen.y + screen.h) continue;
        bool covers = false;
        for (const engine::Rect& b : buttons) covers = covers || r.Overlaps(b);
        if (covers) continue;
        if (auto* image = h->GetComponent<engine::UiImage>(); image && image->sprite.glyph != pose.glyph)
            image->sprite = engine::Sprite::Emoji(pose.glyph);
        const engine::Vec2 design = engine::CanvasToScreen(*c, view).Inverse().Apply(centre);
        h->SetLocalPosition({design.x, design.y, 0});
        return true;
    }
    return false;
}

void IdleHint::Animate(engine::World& world, float dt) {
    if (!current) return;
    time += dt;
    sinceButtons += dt;
    if (sinceButtons >= kButtonsEvery) {
        sinceButtons = 0;
        buttons.clear();
        const engine::CameraView& view = engine::InputSystem::Of(world).View();
        for (engine::UiButton* b : world.FindObjectsOfType<engine::UiButton>()) {
            // The hinted item is left out, or its own box could rule out the poses nearest to it.
            if (&b->GetObject() == current->item || !b->IsInteractable()) continue;
            engine::Rect r = ScreenRectOf(b->GetObject(), view);
            if (r.w > 0 && r.h > 0) buttons.push_back(r);
        }
    }
    EnsureHand(world);
    if (engine::Object* h = hand.Get()) h->SetActive(Place(world, Fingertip(time)));

    // The pulse, on the item's own scale of this frame.
    engine::Object* item = current->item;
    // A touch without an item shows just the hand.
    if (!item) return;
    if (pulsed.Get() != item) pulsed = item;
    restScale = item->LocalScale();
    const float grow = 1 + kPulse * (0.5f - 0.5f * std::cos(kTwoPi * time / kPulseSeconds));
    pulsedScale = restScale * grow;
    item->SetLocalScale(pulsedScale);
    pulseOn = true;
}

// The pulseOn flag limits the reset to once for each pulse that Animate() has set.
void IdleHint::TakePulseOff() {
    if (!pulseOn) return;
    pulseOn = false;
    engine::Object* item = pulsed.Get();
    // Left alone when something else set a scale since.
    if (item && item->LocalScale() == pulsedScale) item->SetLocalScale(restScale);
}

} // namespace toolkit

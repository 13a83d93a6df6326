/*
 * Moves two kinds of horizontal list by tweening the scroll view's normalized position, where 1 is
 * the right end and 0 the left. ScollHelper chooses its opening move from two flags: isNext, held
 * for the run, and AutoShowPanel, held in the preferences. Its scroll listener keeps saveScrollX
 * up to date, and that static carries the position over to the next time the list is built.
 * OnUpdate separately enlarges cards near the centre marker. ScrollHelper is independent of this
 * and counts its automatic scrolls against loop.
 */
#include "shell/scoll_helper.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/render/ui_layout.h"
#include "platform/render/ui_rect.h"
#include "platform/tween/tween.h"
#include "shell/save_ultil.h"

ENGINE_DEFINE_COMPONENT(ScollHelper)
ENGINE_DEFINE_COMPONENT(ScrollHelper)

float ScollHelper::saveScrollX = 0;
bool ScollHelper::isNext = false;

void ScollHelper::Describe(engine::TypeBuilder<ScollHelper>& t) {
    t.Field("CenterCheck", &ScollHelper::CenterCheck)
        .Field("Content", &ScollHelper::Content)
        .Field("deltaLeftRight", &ScollHelper::deltaLeftRight)
        .Field("scaleUp", &ScollHelper::scaleUp)
        .Field("lerpTime", &ScollHelper::lerpTime)
        .Operation("AutoScroll", [](ScollHelper& s) { s.AutoScroll(); })
        .Operation("InitStart", [](ScollHelper& s) { s.InitStart(); });
}

engine::Vec2 ScollHelper::PlaceOf(const engine::Object& obj) {
    engine::UiNode node = engine::ResolveUiNode(obj);
    // An interface object centred at (640, 384) on the canvas gives (6.4, 3.84), which can be
    // compared with world positions.
    if (node.Valid()) return node.toCanvas.Apply(node.rect.Center()) / 100.0f;
    return obj.Position().XY();
}

void ScollHelper::OnStart() {
    // The cards are collected once, here; children added to Content later are not scaled.
    listItems.clear();
    if (Content)
        for (auto& child : Content->Children()) listItems.emplace_back(child.get());
    scrollRect = GetObject().GetComponent<engine::ScrollView>();
    if (engine::ScrollView* view = scrollRect.Get()) {
        view->OnValueChanged.Add(
            engine::WeakCall(this, [](ScollHelper& s, engine::Vec2 v) { s.OnChangle(v.x, v.y); }));
    }
    // The order matters: isNext is tested first, so a return within the run glides to the saved
    // place even though the list is by now marked as visited. AutoShowPanel must be read before
    // Select marks it at the end of the frame, or the first visit would lose its long scroll.
    if (isNext) AutoScroll();
    else if (!SaveUltil::AutoShowPanel()) InitStart();
    else if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(RestingX());
    // Later visits in this run return to where the child left the list.
    isNext = true;
}

void ScollHelper::OnUpdate() {
    if (!Content || !CenterCheck) return;
    float x = Content->LocalPosition().x;
    // The cards are measured again just when the content has moved, so a list at rest costs almost
    // nothing.
    if (x == lastValue) return;
    engine::Vec2 centre = PlaceOf(*CenterCheck);
    for (auto& item : listItems) {
        engine::Object* o = item.Get();
        if (!o) continue;
        engine::Tween::Rewind(o);
        float d = engine::Distance(centre, PlaceOf(*o));
        // With the defaults, a card 1.1 units from the marker is scaled to 1.09 and one 1.6 units
        // away goes back to 1. Each card is judged alone, so two cards closer than deltaLeftRight
        // would both grow.
        o->SetLocalScale(d < deltaLeftRight ? scaleUp : 1.0f);
    }
    lastValue = x;
}

void ScollHelper::OnChangle(float x, float) {
    lastValue = x;
    if (scrollRect) saveScrollX = scrollRect->HorizontalNormalizedPosition();
}

// The target is passed by value, so the listener overwriting saveScrollX during the glide does not
// shift where it ends.
void ScollHelper::AutoScroll() { ScrollTo(saveScrollX, 5, 0); }

float ScollHelper::RestingX() const {
    engine::ScrollView* view = scrollRect.Get();
    auto* layout = Content ? Content->GetComponent<engine::UiLayout>() : nullptr;
    engine::Rect viewRect, contentRect;
    if (!view || !layout || !view->Bounds(viewRect, contentRect)) return 0;
    // The paddings let the first and the last card come to the centre; the
    // cards themselves fit in the view when what is left is narrower than it.
    float cards = contentRect.w - layout->paddingLeft - layout->paddingRight;
    // In a view 1280 wide, content of 2000 with paddings of 400 each leaves 1200, which fits, so
    // the list rests at 0.5. Content of 3000 leaves 2200 and rests at 0.
    return cards <= viewRect.w ? 0.5f : 0.0f;
}

void ScollHelper::InitStart() {
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(1);
    ScrollTo(RestingX(), 5, 1);
    isNext = true;
    engine::LogDebug("InitStart");
}

void ScollHelper::ScrollTo(float x, float seconds, float delay) {
    engine::ScrollView* view = scrollRect.Get();
    if (!view) return;
    // The previous tween is stopped first; otherwise two would write the same position in turn.
    sequence.Kill();
    // The tween's functions hold a handle, not the raw pointer, because the view may be destroyed
    // before the scroll ends.
    engine::Handle<engine::ScrollView> h(view);
    sequence = engine::Tween::To<float>(
                   view, [h] { return h ? h->HorizontalNormalizedPosition() : 0.0f; },
                   [h](const float& v) {
                       if (h) h->SetHorizontalNormalizedPosition(v);
                   },
                   x, seconds)
                   .SetDelay(delay);
}

void ScrollHelper::Describe(engine::TypeBuilder<ScrollHelper>& t) {
    t.Field("m_LoadAtStart", &ScrollHelper::m_LoadAtStart)
        .Field("loop", &ScrollHelper::loop)
        .Operation("AutoScroll", [](ScrollHelper& s) { s.AutoScroll(); });
}

void ScrollHelper::OnStart() {
    scrollRect = GetObject().GetComponent<engine::ScrollView>();
    // The first opening uses up one of the loop runs. With loop at 1, OnEnable then has none left;
    // with 2, it scrolls on one later showing.
    if (count < loop) {
        ++count;
        if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(1);
        ScrollLater();
    }
    hasStart = true;
}

void ScrollHelper::OnEnable() {
    // hasStart keeps an enable that comes before OnStart from counting the first opening twice.
    if (!hasStart || count >= loop) return;
    ++count;
    ScrollLater();
}

void ScrollHelper::ScrollLater() { StartRoutine(AutoScrollAfterASecond()); }

engine::Routine ScrollHelper::AutoScrollAfterASecond() {
    co_await engine::Wait(1.0f);
    AutoScroll();
}

void ScrollHelper::AutoScroll() {
    engine::ScrollView* view = scrollRect.Get();
    if (!view) return;
    engine::Handle<engine::ScrollView> h(view);
    engine::Tween::To<float>(
        view, [h] { return h ? h->HorizontalNormalizedPosition() : 0.0f; },
        [h](const float& v) {
            if (h) h->SetHorizontalNormalizedPosition(v);
        },
        0.0f, 1.0f);
}

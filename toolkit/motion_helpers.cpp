/*
 * Runs three small tween motions on the object that carries the component. Describe exposes the
 * settings and, for two of them, an operation that plays the motion on request. OnStart begins
 * each motion, and the tweens then run on without any per-frame code here.
 */
#include "toolkit/motion_helpers.h"

#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(AnimLoop)
ENGINE_DEFINE_COMPONENT(AnimationGUI)
ENGINE_DEFINE_COMPONENT(ItemAnimation)

void AnimLoop::Describe(engine::TypeBuilder<AnimLoop>& t) {
    t.Field("from", &AnimLoop::from).Field("to", &AnimLoop::to).Field("time", &AnimLoop::time).Field("velocity", &AnimLoop::velocity);
}

// Nothing puts the object at from first, so the first leg starts where the object stands. With
// velocity 1, scale x turns to -1 for the way back to from and to 1 for the next way out; a
// velocity of 2 would also double the width.
void AnimLoop::OnStart() {
    engine::Object* obj = &GetObject();
    engine::Handle<engine::Object> h(obj);
    float sign = float(velocity);
    engine::Sequence::Create()
        .Append(engine::Tween::LocalMove(obj, to, time).SetEase(engine::Ease::Linear))
        .AppendCallback([h, sign] {
            // The loop has no end, so the handle is checked in case the object is gone.
            if (h) h->SetLocalScale(engine::Vec3{-sign, 1, 1});
        })
        .Append(engine::Tween::LocalMove(obj, from, time).SetEase(engine::Ease::Linear))
        .AppendCallback([h, sign] {
            if (h) h->SetLocalScale(engine::Vec3{sign, 1, 1});
        })
        .SetLoops(-1)
        .SetTarget(obj);
}

void AnimationGUI::Describe(engine::TypeBuilder<AnimationGUI>& t) {
    t.Field("From", &AnimationGUI::From)
        .Field("To", &AnimationGUI::To)
        .Field("ease", &AnimationGUI::ease)
        .Operation("ShowAnimation", [](AnimationGUI& a) { a.ShowAnimation(); });
}

void AnimationGUI::ShowAnimation() {
    engine::Object* obj = &GetObject();
    obj->SetLocalPosition(From);
    engine::Tween::Move(obj, To, 0.5f).SetEase(ease);
}

void ItemAnimation::Describe(engine::TypeBuilder<ItemAnimation>& t) {
    t.Field("From", &ItemAnimation::From)
        .Field("To", &ItemAnimation::To)
        .Field("ease", &ItemAnimation::ease)
        .Field("timeDelay", &ItemAnimation::timeDelay)
        .Field("timeAnimation", &ItemAnimation::timeAnimation)
        .Field("OnComplete", &ItemAnimation::OnComplete)
        .Operation("Show", [](ItemAnimation& a) { a.Show(); });
}

void ItemAnimation::OnStart() { StartRoutine(ShowLater()); }

// Only the start waits for timeDelay; the Show operation plays at once.
engine::Routine ItemAnimation::ShowLater() {
    co_await engine::Wait(timeDelay);
    Show();
}

// The event goes through a weak call because the component may be destroyed before the tween ends.
void ItemAnimation::Show() {
    engine::Object* obj = &GetObject();
    obj->SetLocalPosition(From);
    engine::Tween::LocalMove(obj, To, timeAnimation)
        .SetEase(ease)
        .OnComplete(engine::WeakCall(this, [](ItemAnimation& a) { a.OnComplete.Invoke(); }));
}

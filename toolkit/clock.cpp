/*
 * Plays the countdown as one tween sequence: the root grows, the ring empties and the root
 * shrinks, with half-second pauses between. With both objects set and `time` at 5, that is 0.5 +
 * 0.5 + 5 + 0.5 + 0.5 = 7 seconds. Show builds the sequence and keeps it in `running`, so that it
 * or Replay can stop it later.
 */
#include "toolkit/clock.h"

#include "platform/core/type_builder.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(Clock)

void Clock::Describe(engine::TypeBuilder<Clock>& t) {
    t.Field("processImage", &Clock::processImage)
        .Field("root", &Clock::root)
        .Field("ease", &Clock::ease)
        .Field("time", &Clock::time)
        .Operation("Show", [](Clock& c) { c.Show(); })
        .Operation("Replay", [](Clock& c) { c.Replay(); });
}

void Clock::OnStart() {
    Show();
    // Set after the first Show, so an OnEnable that runs before OnStart does not start a countdown
    // too.
    oneTime = true;
}

void Clock::OnEnable() {
    if (!oneTime) return;
    // Replay must come first: it refills the ring, which Show does not do.
    Replay();
    Show();
}

void Clock::Show() {
    running.Kill(); // two countdowns would fight over the ring
    engine::Object* r = root.Get();
    if (r) r->SetLocalScale(0);
    engine::Sequence s = engine::Sequence::Create();
    if (r) s.Append(engine::Tween::Scale(r, 1.0f, 0.5f).SetEase(ease));
    s.AppendInterval(0.5f);
    if (engine::UiImage* image = processImage.Get()) {
        // The lambdas run over the whole countdown, so they hold a handle and test it at each use
        // in case the image goes.
        engine::Handle<engine::UiImage> h(image);
        s.Append(engine::Tween::To<float>(
                     image, [h] { return h ? h->fillAmount : 0.0f; },
                     [h](const float& v) {
                         if (h) h->SetFillAmount(v);
                     },
                     0.0f, time)
                     .SetEase(engine::Ease::Linear));
    }
    s.AppendInterval(0.5f);
    if (r) s.Append(engine::Tween::Scale(r, 0.0f, 0.5f).SetEase(ease));
    s.SetTarget(this);
    running = s;
}

void Clock::Replay() {
    running.Kill();
    // A countdown starts again from a full ring.
    if (processImage) processImage->SetFillAmount(1);
    if (root) root->SetLocalScale(0);
}

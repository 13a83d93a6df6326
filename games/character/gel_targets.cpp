/*
 * Runs two timed treatments, each started by a contact. A contact counts when ToolOf finds a tool
 * in the other area and the target's own flag is still clear; the flag is set and the contact area
 * switched off before the first wait, so one treatment is enough to close the target. The rest is
 * a chain of fades and waits, where each wait has to outlast the fade it covers. Missing sprites,
 * objects and areas skip their own step and leave the sequence running.
 */
#include "games/character/gel_targets.h"

#include "games/character/effect_copy.h"
#include "games/character/item_drag.h"
#include "games/character/mode_fade.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"

namespace com::wrenlet::mirel::dance {

namespace {
// Returns at once while the fade goes on by itself, so a routine that needs the result must wait
// for it.
void Fade(const engine::Handle<engine::SpriteRenderer>& sprite, float alpha, float seconds, engine::Ease ease) {
    if (sprite) FadeAlpha(*sprite, alpha, seconds).SetEase(ease);
}
void Show(const engine::Handle<engine::Object>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
} // namespace

ENGINE_DEFINE_COMPONENT(GelMun)
void GelMun::Describe(engine::TypeBuilder<GelMun>& t) {
    t.Field("munRender", &GelMun::munRender)
        .Field("gelMunRender", &GelMun::gelMunRender)
        .Field("boiAnimation", &GelMun::boiAnimation)
        .Field("clockAnimation", &GelMun::clockAnimation)
        .Field("collider2d", &GelMun::collider2d)
        .Field("effectPb", &GelMun::effectPb);
}

void GelMun::OnContactEnter(engine::ContactArea& other) {
    if (isDone || !ToolOf(other)) return;
    StartRoutine(Treat());
}

// Counted from its start: gel starts to show at 0.3 s and is opaque at 5.3, boiAnimation stops
// with the first effect at 5.6, the clock and both fade-outs start at 7.6 and end at 12.6, and the
// last effect comes at 13.1.
engine::Routine GelMun::Treat() {
    isDone = true;
    if (collider2d) collider2d->SetEnabled(false);
    co_await engine::Wait(0.3f);
    Fade(gelMunRender, 1, 5, engine::Ease::Linear);
    Show(boiAnimation, true);
    // 0.3 s longer than the fade above; shortening it below 5 s would stop the animation over a
    // half-covered spot.
    co_await engine::Wait(5.3f);
    Show(boiAnimation, false);
    EffectUnder(effectPb, GetObject(), kEffectSeconds);
    co_await engine::Wait(2);
    Show(clockAnimation, true);
    Fade(munRender, 0, 5, engine::Ease::Linear);
    Fade(gelMunRender, 0, 5, engine::Ease::Linear);
    co_await engine::Wait(5.5f);
    EffectUnder(effectPb, GetObject(), kEffectSeconds);
}

ENGINE_DEFINE_COMPONENT(GelMatna)
void GelMatna::Describe(engine::TypeBuilder<GelMatna>& t) {
    t.Field("spriteRenderer", &GelMatna::spriteRenderer)
        .Field("clockAnimation", &GelMatna::clockAnimation)
        .Field("doneAnimation", &GelMatna::doneAnimation)
        .Field("effectDone", &GelMatna::effectDone)
        .Field("collider2d", &GelMatna::collider2d)
        .Field("origin", &GelMatna::origin)
        .Field("maxCounter", &GelMatna::maxCounter)
        .Field("deltaCounter", &GelMatna::deltaCounter);
}

void GelMatna::OnContactEnter(engine::ContactArea& other) {
    ItemDrag* tool = ToolOf(other);
    if (taken || !tool) return;
    // Set here, not in the routine, so Reactions and ReadyForTouch already answer for the taken
    // mask when this call returns.
    taken = true;
    itemDrag = tool;
    if (collider2d) collider2d->SetEnabled(false);
    Show(doneAnimation, true);
    StartRoutine(Apply());
}

engine::Routine GelMatna::Apply() {
    co_await engine::Wait(0.3f);
    // Captures nothing and gets the mask as its argument, so it can still run from the fade's
    // completion after this routine has ended.
    auto spread = [](GelMatna& m) {
        Show(m.doneAnimation, false);
        EffectAt(m.effectDone, *m.GetWorld(), m.GetObject().Position(), kEffectSeconds);
        m.StartRoutine(m.Finish());
    };
    // Without a sprite there is no fade whose end could call spread, so it is called directly and
    // Finish still runs.
    if (!spriteRenderer) {
        spread(*this);
        co_return;
    }
    FadeAlpha(*spriteRenderer, 1, 5).SetEase(engine::Ease::OutQuad).OnComplete(engine::WeakCall(this, spread));
}

// isCompleted means the mask has spread, not that the sequence is over: the clock shows 2 s later,
// the fade ends at 7 s and the last effect comes at 9 s.
engine::Routine GelMatna::Finish() {
    isCompleted = true;
    co_await engine::Wait(2);
    Show(clockAnimation, true);
    Fade(spriteRenderer, 0, 5, engine::Ease::OutQuad);
    co_await engine::Wait(7);
    EffectAt(effectDone, *GetWorld(), GetObject().Position(), kEffectSeconds);
}

ENGINE_DEFINE_COMPONENT(GelMatxa)
void GelMatxa::Describe(engine::TypeBuilder<GelMatxa>&) {}

} // namespace com::wrenlet::mirel::dance

/*
 * Small components that start a timed effect or a removal and then need no further calls. Glow and
 * CheckBox hand the work to tweens, AutoDestroy and DestroyEffect to the world's delayed Destroy,
 * and EffectFinish to a routine. All but CheckBox, which waits for a press, begin in OnStart.
 */
#include "toolkit/effect_helpers.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_graphic.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(Glow)
ENGINE_DEFINE_COMPONENT(CheckBox)
ENGINE_DEFINE_COMPONENT(AutoDestroy)
ENGINE_DEFINE_COMPONENT(DestroyEffect)
ENGINE_DEFINE_COMPONENT(EffectFinish)

void Glow::Describe(engine::TypeBuilder<Glow>&) {}

// A sprite is looked for first and a UI graphic only without one; with neither, nothing happens.
// The tween's callbacks hold a handle, not the bare pointer, so they can tell when the component
// is gone: the getter then gives 0 and the setter does nothing.
void Glow::OnStart() {
    engine::Object& obj = GetObject();
    if (auto* sprite = obj.GetComponent<engine::SpriteRenderer>()) {
        engine::Handle<engine::SpriteRenderer> h(sprite);
        engine::Tween::To<float>(
            sprite, [h] { return h ? h->Alpha() : 0.0f; },
            [h](const float& a) {
                if (h) h->SetAlpha(a);
            },
            0.3f, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    } else if (auto* graphic = obj.GetComponent<engine::UiGraphic>()) {
        engine::Handle<engine::UiGraphic> h(graphic);
        engine::Tween::To<float>(
            graphic, [h] { return h ? h->Alpha() : 0.0f; },
            [h](const float& a) {
                if (h) h->SetAlpha(a);
            },
            0.3f, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void CheckBox::Describe(engine::TypeBuilder<CheckBox>&) {}

void CheckBox::OnPointerDown(const engine::PointerEvent&) {
    engine::Tween::PunchScale(&GetObject(), {0.2f, 0.2f, 0.2f}, {.seconds = 1, .vibrato = 1});
}

void AutoDestroy::Describe(engine::TypeBuilder<AutoDestroy>& t) { t.Field("delayTime", &AutoDestroy::delayTime); }

void AutoDestroy::OnStart() { GetWorld()->Destroy(&GetObject(), delayTime); }

void DestroyEffect::Describe(engine::TypeBuilder<DestroyEffect>&) {}

void DestroyEffect::OnStart() { GetWorld()->Destroy(&GetObject(), 2); }

void EffectFinish::Describe(engine::TypeBuilder<EffectFinish>& t) {
    t.Field("m_FinishFXPB", &EffectFinish::m_FinishFXPB).Field("delay", &EffectFinish::delay);
}

void EffectFinish::OnStart() { StartRoutine(Play()); }

// The template check and the position both come after the delay, so the copy appears where the
// object is by then.
engine::Routine EffectFinish::Play() {
    co_await engine::Wait(delay);
    if (!m_FinishFXPB) {
        engine::LogWarning("EffectFinish on " + GetObject().Path() + ": no effect template; skipped");
        co_return;
    }
    GetWorld()->Instantiate(*m_FinishFXPB, GetObject().Position());
}

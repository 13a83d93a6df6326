/*
 * Fades a sprite's alpha and builds the covered change between two modes from two such fades. The
 * change itself is one closure, run at the end of the first fade, or at once without a cover.
 * Callbacks hold handles because the objects may go while a tween runs.
 */
#include "games/character/mode_fade.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::dance {

engine::TweenHandle FadeAlpha(engine::SpriteRenderer& sprite, float alpha, float seconds) {
    engine::Handle<engine::SpriteRenderer> h(&sprite);
    return engine::Tween::To<float>(
               &sprite, [h] { return h ? h->color.a : 0.0f; },
               [h](const float& a) {
                   // Clamped on each step too, since a caller may choose an ease that overshoots.
                   if (h) h->color.a = std::clamp(a, 0.0f, 1.0f);
               },
               std::clamp(alpha, 0.0f, 1.0f), seconds)
        .SetEase(engine::Ease::Linear);
}

void FadeToNextMode(engine::Object& finished, engine::SpriteRenderer* cover, engine::Object* nextMode,
                    std::function<void()> shown) {
    engine::Handle<engine::Object> done(&finished), next(nextMode);
    auto change = [done, next, shown = std::move(shown)] {
        if (done) done->SetActive(false);
        if (next) next->SetActive(true);
        if (shown) shown();
    };
    if (!cover) {
        engine::LogWarning("Mode change of " + finished.Path() + " without a cover: changed at once");
        change();
        return;
    }
    // A cover with a contact area takes every press while it is up, so
    // nothing of either mode is touched (or hinted) under it.
    engine::Handle<engine::ContactArea> shield(cover->GetObject().GetComponent<engine::ContactArea>());
    // The area goes on before the fade in starts and off after the fade out, so presses are
    // blocked for about 2 s.
    if (shield) shield->SetEnabled(true);
    engine::Handle<engine::SpriteRenderer> c(cover);
    FadeAlpha(*cover, 1, kModeFadeSeconds).SetEase(engine::Ease::OutQuad).OnComplete([c, change, shield] {
        // The change comes before the cover check, so the next mode shows even if the cover has
        // gone.
        change();
        if (!c) return;
        FadeAlpha(*c, 0, kModeFadeSeconds).SetEase(engine::Ease::OutQuad).OnComplete([shield] {
            if (shield) shield->SetEnabled(false);
        });
    });
}

} // namespace com::wrenlet::mirel::dance

#pragma once
// The change of mode the character games end each mode with: a full-screen
// cover fades in over 1 s; under it the finished mode is hidden and the
// next one shown; then the cover fades out over 1 s. A cover with a
// contact area takes the presses while it is up. A scene without a cover
// changes at once (with a warning), so the game still goes on.
#include <functional>

#include "platform/core/object.h"
#include "platform/tween/tween_handle.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

inline constexpr float kModeFadeSeconds = 1.0f;

// `shown` runs when the next mode has just been shown, under the cover.
void FadeToNextMode(engine::Object& finished, engine::SpriteRenderer* cover, engine::Object* nextMode,
                    std::function<void()> shown = {});

// A sprite's alpha to `alpha` over `seconds` (linear unless the caller eases
// it), kept within 0..1.
engine::TweenHandle FadeAlpha(engine::SpriteRenderer& sprite, float alpha, float seconds);

} // namespace com::wrenlet::mirel::dance

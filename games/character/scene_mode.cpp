/*
 * Ties a mode's buttons, traces and touch hint to the enabling and disabling of its object.
 * OnEnable shows the buttons and may start MarkLater, OnDisable undoes both, and Finish hands over
 * to the next mode through FadeToNextMode.
 */
#include "games/character/scene_mode.h"

#include "games/character/mode_fade.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "platform/core/type_builder.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(SceneMode)
void SceneMode::Describe(engine::TypeBuilder<SceneMode>& t) {
    t.Field("stage", &SceneMode::stage)
        .Field("title", &SceneMode::title)
        .Field("buttons", &SceneMode::buttons)
        .Field("markButtonsAfter", &SceneMode::markButtonsAfter)
        .Field("loading", &SceneMode::loading)
        .Field("nextMode", &SceneMode::nextMode)
        .Operation("Finish", [](SceneMode& m) { m.Finish(); });
}

void SceneMode::Finish() {
    if (finished) return;
    // Never reset, so a second Finish cannot start another fade.
    finished = true;
    FadeToNextMode(GetObject(), loading.Get(), nextMode.Get());
}

void SceneMode::OnEnable() {
    engine::Trace("character", "stage " + std::to_string(stage) + " " + title);
    for (auto& b : buttons)
        if (b) b->SetActive(true);
    ++showings;
    // A delay of 0 still marks; the list is checked here because MarkLater reads its front.
    if (markButtonsAfter >= 0 && !buttons.empty()) StartRoutine(MarkLater(showings));
}

void SceneMode::OnDisable() {
    toolkit::NextTouch::Clear(*this);
    for (auto& b : buttons)
        if (b) b->SetActive(false);
    // A mode that goes because of destruction or quitting was not played through, so it traces no
    // "done".
    if (GetObject().DestroyQueued() || !GetWorld() || GetWorld()->IsQuitting()) return;
    engine::Trace("character", "stage " + std::to_string(stage) + " done");
}

engine::Routine SceneMode::MarkLater(int showing) {
    // If the mode is hidden and shown again during this wait, the first routine holds 1 while
    // showings is 2, so it leaves the marking to the second.
    co_await engine::Wait(markButtonsAfter);
    // Routines outlive a hidden mode; only the showing that started it marks.
    if (showing != showings || !IsActiveAndEnabled() || !buttons.front()) co_return;
    toolkit::NextTouch::Tap(*this, *buttons.front());
}

} // namespace com::wrenlet::mirel::dance

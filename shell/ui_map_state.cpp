/*
 * Passes this component's enable and disable calls on to targetMapping, and does nothing when that
 * handle tests false.
 */
#include "shell/ui_map_state.h"

#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(UIMapState)

void UIMapState::Describe(engine::TypeBuilder<UIMapState>& t) { t.Field("targetMapping", &UIMapState::targetMapping); }

void UIMapState::OnEnable() {
    if (targetMapping) targetMapping->SetActive(true);
}

void UIMapState::OnDisable() {
    if (targetMapping) targetMapping->SetActive(false);
}

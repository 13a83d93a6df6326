/*
 * Picks the popup that the back key should close by asking the input system what a press in the
 * middle of the view would hit.
 */
#include "shell/back_closes.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

ENGINE_DEFINE_COMPONENT(BackCloses)

void BackCloses::Describe(engine::TypeBuilder<BackCloses>& t) {
    t.Field("closeEvent", &BackCloses::closeEvent).Operation("Close", [](BackCloses& b) { b.Close(); });
}

BackCloses* BackCloses::Topmost(engine::World& world) {
    std::vector<BackCloses*> open = world.FindObjectsOfType<BackCloses>();
    if (open.empty()) return nullptr;
    if (auto* input = world.GetSystem<engine::InputSystem>()) {
        const engine::CameraView& view = input->View();
        // Adds the viewport's offset: x 100 and width 800 give 500.
        engine::Vec2 centre{view.viewport.x + view.viewport.width / 2, view.viewport.y + view.viewport.height / 2};
        // The press may land on a child deep inside a popup, so the search climbs through the
        // parents to the nearest enabled BackCloses. If there is none, the fallback below decides.
        for (engine::Object* o = input->PressTargetAt(world, centre); o; o = o->Parent())
            if (auto* popup = o->GetComponent<BackCloses>(); popup && popup->IsActiveAndEnabled()) return popup;
    }
    return open.back();
}

/*
 * Registers the canvas's fields, reaches for the world's RenderSystem on enabling, and finds an
 * object's root canvas.
 */
#include "platform/render/canvas.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/render_codecs.h"
#include "platform/render/render_system.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Canvas)
void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("designSize", &Canvas::designSize).Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnEnable() {
    if (World* w = GetWorld()) RenderSystem::Of(*w);
}

Canvas* Canvas::RootOf(const Object& obj) {
    Canvas* found = nullptr;
    // Goes on to the top after a match: a canvas higher up replaces the one found below it.
    for (const Object* o = &obj; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

} // namespace engine

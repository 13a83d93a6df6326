#include "platform/render/canvas.h"

#include "platform/core/object.h"
#include "platform/render/render_codecs.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Canvas)
void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("designSize", &Canvas::designSize).Field("sortingOrder", &Canvas::sortingOrder);
}

Canvas* Canvas::RootOf(const Object& obj) {
    Canvas* found = nullptr;
    for (const Object* o = &obj; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

} // namespace engine

/*
 * Turns a camera's position, size and aspect into a letterboxed view, and that view into the map
 * from world units to frame pixels. ViewFor reads the owner's position at each call, so a frame
 * made earlier does not follow a camera that moves.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/render_codecs.h"
#include "platform/render/render_system.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Camera)
void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("aspect", &Camera::aspect)
        .Field("background", &Camera::background)
        .Field("main", &Camera::main);
}

CameraFrame MakeCameraFrame(const CameraView& v) {
    CameraFrame f;
    f.view = v;
    const PixelRect& r = v.viewport;
    // Rounds the edges, not the size: x 10.4 and width 20.4 give 10 to 31.
    f.viewport = {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.x + r.width)),
                  int(std::lround(r.y + r.height))};
    f.pixelsPerUnit = v.IsValid() ? r.height / v.WorldHeight() : 0.0f;
    Affine m;
    m.a = f.pixelsPerUnit;
    m.d = -f.pixelsPerUnit;
    // Puts the camera's position at the viewport's centre. For 1000 x 600 pixels showing 10 units
    // the scale is 60; a camera at (2, 1) gives tx 380 and ty 360, so (2, 1) lands on (500, 300).
    m.tx = r.x + r.width / 2 - v.position.x * f.pixelsPerUnit;
    m.ty = r.y + r.height / 2 + v.position.y * f.pixelsPerUnit;
    f.worldToFrame = m;
    return f;
}

CameraFrame DefaultCameraFrame(int w, int h) { return MakeCameraFrame(CameraView::Letterboxed(float(w), float(h))); }

Camera* Camera::MainOf(const World& world) {
    Camera* any = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (c->main) return c;
        // Remembers the first camera found, in case none is marked main.
        if (!any) any = c;
    }
    return any;
}

Camera* Camera::Main() {
    World* w = World::CurrentOrNull();
    return w ? MainOf(*w) : nullptr;
}

void Camera::OnEnable() {
    if (World* w = GetWorld()) RenderSystem::Of(*w);
}

CameraView Camera::ViewFor(int w, int h) const {
    Vec3 p = OwnerOrNull() ? GetObject().Position() : Vec3{};
    return CameraView::Letterboxed(float(w), float(h), p.XY(), orthographicSize, aspect);
}

Rect Camera::WorldRect() const {
    Vec3 p = OwnerOrNull() ? GetObject().Position() : Vec3{};
    float h = 2 * orthographicSize, w = h * aspect;
    return {p.x - w / 2, p.y - h / 2, w, h};
}

} // namespace engine

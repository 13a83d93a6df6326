/*
 * Plain helpers: one resets an object's transform, the other finds its root canvas.
 */
#include "toolkit/extentds.h"

#include "platform/render/canvas.h"

void Extentds::ResetTransformation(engine::Object& trans) {
    // World position, unlike the local rotation and scale below.
    trans.SetPosition({0, 0, 0});
    trans.SetLocalRotation(0);
    trans.SetLocalScale(1);
}

engine::Canvas* UIExten::GetRootCanvas(const engine::Object& rectTransform) {
    return engine::Canvas::RootOf(rectTransform);
}

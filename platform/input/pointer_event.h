#pragma once
// What a component hears about the pointer (OnPointerDown, OnPointerDrag,
// OnPointerUp, OnPointerClick): where it is now and where the press began.
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

struct PointerEvent {
    Vec2 screen;            // window pixels, y down
    Vec3 world;             // through the camera, z = 0
    Vec2 pressScreen;       // where the press began
    Vec3 pressWorld;
    Vec3 delta;             // world movement since the last event sent for this press
    Handle<Object> pressed; // the object that took the press
    bool onInterface = false; // the press went to an interface widget, not a world area
};

} // namespace engine

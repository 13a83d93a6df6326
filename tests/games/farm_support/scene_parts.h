#pragma once
// The two building blocks every farm fixture makes its scene from: an object
// at a local place, and a box area that can start switched off.
#include <string>

#include "platform/core/world.h"
#include "platform/physics/contact_area.h"

namespace farmsupport {

inline engine::Object* Make(engine::World& w, const std::string& name, engine::Object* parent, engine::Vec2 pos,
                            bool active = true) {
    engine::Object* o = w.CreateObject(name, parent);
    o->SetLocalPosition(engine::Vec3(pos));
    o->SetActive(active);
    return o;
}

inline engine::BoxArea* Area(engine::Object* o, engine::Vec2 size, bool on) {
    auto* a = o->AddComponent<engine::BoxArea>();
    a->size = size;
    a->SetEnabled(on);
    return a;
}

} // namespace farmsupport

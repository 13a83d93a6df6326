#pragma once
// What the dog's pieces do with the optional objects the scene hands them.
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace dog {

// Shows or hides the object, when the scene set one.
inline void ShowObject(const engine::Handle<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

} // namespace dog

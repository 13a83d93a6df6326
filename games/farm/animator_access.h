#pragma once
// AnimatorAccess: sets the named booleans of an object's animation state
// machine ("Open" on the bin's lid, "IsRun" on the pump). An object without
// one is skipped.
#include <string>

#include "platform/core/object.h"

namespace com::wrenlet::mirel::farm {

class AnimatorAccess {
public:
    AnimatorAccess() = delete;
    static void SetBool(engine::Object* obj, const std::string& name, bool value);
    static bool GetBool(const engine::Object* obj, const std::string& name);
};

} // namespace com::wrenlet::mirel::farm

#pragma once
// SpineHelper: sits on a customer's skeleton and, on its first frame,
// hands the skeleton to the Guest among its parents.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class SpineHelper : public engine::Component {
    ENGINE_COMPONENT(SpineHelper, engine::Component)
public:
    engine::Handle<engine::Object> skeletonAnimation; // empty: this object

    void OnStart() override;
    engine::Object* Skeleton() { return skeletonAnimation ? skeletonAnimation.Get() : &GetObject(); }
};

} // namespace com::wrenlet::mirel::farm

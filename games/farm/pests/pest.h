#pragma once
// The pests that sit on the plots: caterpillars (Sau) and butterflies
// (Buom). A pest remembers where the farm put it (Init) and goes back
// there, quickly, when it is dropped away from its container.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class Pest : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(Pest, engine::Component)
public:
    static constexpr float kBackSeconds = 0.3f;

    engine::Handle<engine::Object> skeletonAnimation; // its order is the pest's; empty: this object
    engine::Handle<engine::ContactArea> colliderActived;
    engine::Vec3 startPos;
    int startOrder = 0;

    // Where it returns when dropped: its place now (called by the farm right
    // after it made the pest, before the pest falls in).
    void Init();
    virtual void SetLayerOder(int order);
    int LayerOder() const;
    virtual void MoveBack();
    engine::ContactArea* ColliderActived();
    // Still to be caught: on its plot with its area on (not carried, not in
    // a container).
    bool ReadyForTouch() const override;
    engine::Object* Body() { return skeletonAnimation ? skeletonAnimation.Get() : &GetObject(); }
    const engine::Object* Body() const { return skeletonAnimation ? skeletonAnimation.Get() : &GetObject(); }
};

// A caterpillar: takes its area and drawing order on its first frame.
class Sau : public Pest {
    ENGINE_COMPONENT(Sau, Pest)
public:
    void OnStart() override;
};

// A butterfly: takes its drawing order on its first frame (its return
// place comes from Init only: by its first frame it is already falling in).
class Buom : public Pest {
    ENGINE_COMPONENT(Buom, Pest)
public:
    void OnStart() override;
    void SetLayerOder(int order) override;
    void ResetOder();
    void MoveBack() override;
};

} // namespace com::wrenlet::mirel::farm

#pragma once
// LaundryManager: the controller of the laundry. It publishes itself in
// Instance while it lives, starts every visit with no garment hung, and
// does the two things no single stage can: it marks what the child should
// touch next in whichever stage is on (a garment and its basket, the door,
// the detergent and the tray, the button, a garment and a free peg, the
// iron and the wrinkle; the idle hint and random play follow the marks,
// toolkit/next_touch.h), and it makes the helper, the cat by the basket,
// cheer at every finished step (Cheer: a hop and hearts). It traces each
// stage as it begins ("stage 2 washing", kind "laundry"), for scripts and
// the monkey's depth.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class LaundryManager : public engine::Component {
    ENGINE_COMPONENT(LaundryManager, engine::Component)

public:
    static engine::Handle<LaundryManager> Instance;

    engine::Handle<engine::Object> helper; // the cat that cheers

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Cheer();

private:
    struct Mark {
        engine::Handle<engine::Object> item, target;
        bool operator==(const Mark&) const = default;
    };
    std::vector<Mark> marks;
    int stage = 0;
    void TraceStage();
    int loadingReset = -1;
    std::vector<Mark> Wanted() const;
};

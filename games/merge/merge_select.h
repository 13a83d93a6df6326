#pragma once
// MergeSelect: a character on the selection screen. It drops into its place
// when the screen opens, jumps for joy when picked, and dances once it has
// been built.
#include "platform/anim/skeleton.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/tween/tween_handle.h"

namespace com::wrenlet::mirel::merger {

class MergeSelect : public engine::Component {
    ENGINE_COMPONENT(MergeSelect, engine::Component)

public:
    static constexpr float kFromY = 2.5f;
    static constexpr float kWinDanceDelay = 0.3f;

    engine::Handle<engine::Skeleton> skeletonAnimation;
    int id = 0;

    int Id() const { return id; }

    void OnCreate() override;
    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent& e) override;

    void Show();
    void ClickAnim();
    void ShowWinAnim();
    engine::Routine ShowWinAnimDelay();

private:
    void Play(const char* name);
    float placedY = 0;
    engine::TweenHandle entrance;
};

} // namespace com::wrenlet::mirel::merger

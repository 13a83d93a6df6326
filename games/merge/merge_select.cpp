#include "games/merge/merge_select.h"

#include "games/merge/merge_scene_manger.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::merger {

ENGINE_DEFINE_COMPONENT(MergeSelect)

void MergeSelect::Describe(engine::TypeBuilder<MergeSelect>& t) {
    t.Field("skeletonAnimation", &MergeSelect::skeletonAnimation).Field("id", &MergeSelect::id);
}

void MergeSelect::OnCreate() {
    // Up above its place from the first drawn frame; Show() brings it down.
    engine::Object& o = GetObject();
    engine::Vec3 p = o.LocalPosition();
    placedY = p.y;
    o.SetLocalPosition({p.x, kFromY, p.z});
}

void MergeSelect::OnStart() { Show(); }

void MergeSelect::Play(const char* name) {
    if (engine::Skeleton* s = skeletonAnimation.Get()) s->PlayAnimation(0, name, true);
}

void MergeSelect::Show() {
    const float duration = engine::Rng().Range(0.3f, 0.5f);
    const float delay = engine::Rng().Range(0.3f, 1.0f);
    entrance = engine::Tween::LocalMoveY(&GetObject(), placedY, duration)
                   .SetDelay(delay)
                   .OnComplete(engine::WeakCall(this, [](MergeSelect& s) { s.Play("stand"); }));
}

void MergeSelect::OnPointerDown(const engine::PointerEvent&) {
    if (MergeSceneManger* m = MergeSceneManger::Instance()) m->MergeSelecetClick(*this);
}

void MergeSelect::ClickAnim() {
    // A child may pick a character before it has landed: the entrance is
    // finished, not rewound (rewound, it would stay up in the air with its
    // stand never started); only what came after it goes back.
    if (entrance.IsActive()) entrance.Complete();
    engine::Tween::Rewind(&GetObject());
    engine::Tween::PunchScale(&GetObject(), {0.1f, 0.1f, 0.1f}, 0.3f, 1, 1).SetEase(engine::Ease::OutSine);
    Play("win");
}

void MergeSelect::ShowWinAnim() { StartRoutine(ShowWinAnimDelay()); }

engine::Routine MergeSelect::ShowWinAnimDelay() {
    co_await engine::Wait(kWinDanceDelay);
    Play("xdance_noeffect");
}

} // namespace com::wrenlet::mirel::merger

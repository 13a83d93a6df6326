/*
 * Shifts two interface roots by set offsets when the FullView raises its banner event. OnStart has
 * to run first: it records the resting positions the shift is counted from and adds the listener,
 * which OnDestroy takes off again.
 */
#include "services/puzzle_banner_helper.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "services/full_view.h"

ENGINE_DEFINE_COMPONENT(PuzzleBannerHelper)

void PuzzleBannerHelper::Describe(engine::TypeBuilder<PuzzleBannerHelper>& t) {
    t.Field("fullView", &PuzzleBannerHelper::fullView)
        .Field("rootUITable", &PuzzleBannerHelper::rootUITable)
        .Field("rootUIIngame", &PuzzleBannerHelper::rootUIIngame)
        .Field("rootUIChangePosition", &PuzzleBannerHelper::rootUIChangePosition)
        .Field("rootUIIngamePosition", &PuzzleBannerHelper::rootUIIngamePosition)
        .Operation("ShowBanner", [](PuzzleBannerHelper& h) { h.ShowBanner(); });
}

void PuzzleBannerHelper::OnStart() {
    if (rootUITable) localRootUITable = rootUITable->LocalPosition();
    if (rootUIIngame) localUiIngame = rootUIIngame->LocalPosition();
    if (FullView* view = fullView.Get()) {
        listener = view->ShowBannerEvent.Add(engine::WeakCall(this, &PuzzleBannerHelper::ShowBanner));
        listenedTo = view;
    }
}

void PuzzleBannerHelper::OnDestroy() {
    // listenedTo holds the view that was subscribed to, so the removal reaches that one even if
    // fullView has been changed since.
    if (FullView* view = listenedTo.Get()) view->ShowBannerEvent.Remove(listener);
}

void PuzzleBannerHelper::ShowBanner() {
    engine::Log("ShowBanner ");
    // Counted from the recorded position, not the current one, so a repeat changes nothing: from y
    // 100 with an offset of -50, both calls give 50.
    if (rootUITable) rootUITable->SetLocalPosition(localRootUITable + rootUIChangePosition);
    if (rootUIIngame) rootUIIngame->SetLocalPosition(localUiIngame + rootUIIngamePosition);
}

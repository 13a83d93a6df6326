/*
 * Builds a reel's strip once at start, refills it with pictures for a round and scrolls it to the
 * result. CreateItem has to run before SetData, which reaches the pictures through itemLists and
 * mergeItem; StartMechine then scrolls from wherever SetData left the view. The strip stays hidden
 * from its creation until the first SetData. While a spin runs, its updates drive the sound's
 * pitch through tem and dir.
 */
#include "games/merge/mechine_slot.h"

#include <algorithm>

#include "games/merge/merge_item.h"
#include "games/merge/merge_scene_manger.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/render/ui_image.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::merger {

ENGINE_DEFINE_COMPONENT(MechineSlot)

void MechineSlot::Describe(engine::TypeBuilder<MechineSlot>& t) {
    t.Field("scrollRect", &MechineSlot::scrollRect)
        .Field("ease", &MechineSlot::ease)
        .Field("time_", &MechineSlot::time_)
        .Field("imagePb", &MechineSlot::imagePb)
        .Field("mergeItemPB", &MechineSlot::mergeItemPB)
        .Field("gos", &MechineSlot::gos);
}

engine::Object* MechineSlot::Content() const {
    engine::ScrollView* view = scrollRect.Get();
    return view ? view->content.Get() : nullptr;
}

void MechineSlot::OnStart() { CreateItem(); }

void MechineSlot::CreateItem() {
    engine::Object* content = Content();
    if (!content || !mergeItemPB || !imagePb) {
        engine::LogWarning("MechineSlot " + GetObject().Path() + ": needs a scroll view with content and both templates");
        return;
    }
    // The result goes in before the fillers so that it is the strip's first picture, the one in
    // view at scroll position 1, where the spin ends.
    engine::Object* result = GetWorld()->Instantiate(*mergeItemPB, content);
    itemLists.push_back(result);
    mergeItem = result->GetComponent<MergeItem>();
    for (int i = 0; i < kFillers; ++i) itemLists.push_back(GetWorld()->Instantiate(*imagePb, content));
    content->SetActive(false);
}

void MechineSlot::SetData(int index, const std::string& type, const engine::Sprite& sprite) {
    if (engine::Object* content = Content()) content->SetActive(true);
    ResetScroll();
    MergeSceneManger* manager = MergeSceneManger::Instance();
    // itemLists includes the result object, so an image on it gets a random sprite as well; Init
    // runs after the loop so that the result has the last word.
    for (auto& entry : itemLists)
        if (engine::Object* o = entry.Get())
            if (engine::UiImage* image = o->GetComponent<engine::UiImage>(); image && manager)
                image->SetSprite(manager->GetRandomSprite());
    if (MergeItem* item = mergeItem.Get()) item->Init(index, type, sprite);
}

void MechineSlot::ResetScroll() {
    if (engine::ScrollView* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(kRestPosition);
}

void MechineSlot::StepPitch() {
    // The step is per update, not per second: from 1 the pitch takes about 100 updates to reach 2,
    // then loses 0.01 each time and stays at 0 once there.
    tem += dir * kPitchStep;
    if (tem >= kPitchTop) dir = -1;
    tem = std::max(tem, 0.0f);
    if (engine::AudioPlayer* sound = gos.Get()) sound->pitch = tem;
}

void MechineSlot::StartMechine() {
    engine::ScrollView* view = scrollRect.Get();
    if (!view) return;
    // Drops a spin still running, so that two sequences do not drive the same view and pitch.
    spin.Kill();
    tem = 1;
    dir = 1;
    if (engine::AudioPlayer* sound = gos.Get()) {
        sound->pitch = tem;
        sound->Play();
    }
    // The tween's callbacks outlive this call, so they hold a handle and do nothing once the view
    // is gone.
    engine::Handle<engine::ScrollView> reel = view;
    spin = engine::Sequence::Create();
    spin.Append(engine::Tween::To<float>(
                    view, [reel] { return reel ? reel->VerticalNormalizedPosition() : 0.0f; },
                    [reel](const float& y) { if (reel) reel->SetVerticalNormalizedPosition(y); }, 1.0f, time_)
                    .SetEase(ease))
        .SetTarget(this)
        .OnUpdate(engine::WeakCall(this, [](MechineSlot& s) { s.StepPitch(); }))
        .OnComplete(engine::WeakCall(this, [](MechineSlot& s) {
            if (engine::AudioPlayer* sound = s.gos.Get()) sound->Stop();
        }));
}

} // namespace com::wrenlet::mirel::merger

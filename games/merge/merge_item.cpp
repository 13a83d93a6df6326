/*
 * Each picture rests on two flags: isShow, its own, and lockClick, one static value for them all.
 * Init loads a result and clears both obstacles; a press then hides the picture, instantiates the
 * drag template and passes this item to the copy's Init. The grey shade is worked out from
 * lockClick on each update, so no item has to be told of a change.
 */
#include "games/merge/merge_item.h"

#include "games/merge/mechine_slot.h"
#include "games/merge/merge_drag.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/sprite_codec.h"

namespace com::wrenlet::mirel::merger {

ENGINE_DEFINE_COMPONENT(MergeItem)

bool MergeItem::lockClick = false;

void MergeItem::Describe(engine::TypeBuilder<MergeItem>& t) {
    t.Field("mergeDragPbr", &MergeItem::mergeDragPbr)
        .Field("Image_", &MergeItem::Image_)
        .Field("index_", &MergeItem::index_)
        .Field("typeName", &MergeItem::typeName)
        .Field("isShow", &MergeItem::isShow)
        .Field("sprite", &MergeItem::sprite);
}

void MergeItem::Init(int index, const std::string& type, const engine::Sprite& picture) {
    index_ = index;
    typeName = type;
    sprite = picture;
    if (engine::UiImage* image = Image_.Get()) image->SetSprite(picture);
    SetShowSprite(true);
    // Being static, this frees the pictures of all reels, not just this one.
    lockClick = false;
}

void MergeItem::SetShowSprite(bool show) {
    isShow = show;
    if (engine::UiImage* image = Image_.Get()) image->SetEnabled(show);
}

void MergeItem::OnUpdate() {
    if (engine::UiImage* image = Image_.Get()) {
        const float shade = lockClick ? 0.5f : 1.0f;
        image->color = {shade, shade, shade, 1};
    }
}

bool MergeItem::ReadyForTouch() const {
    if (!isShow || lockClick) return false;
    const MechineSlot* reel = GetObject().GetComponentInParent<MechineSlot>();
    // A picture outside any reel has no spin to wait for and counts as ready.
    return !reel || !reel->Spinning();
}

void MergeItem::OnPointerDown(const engine::PointerEvent&) {
    if (lockClick || !isShow) return;
    // Tested before the picture is hidden, so a missing template leaves it on the reel.
    if (!mergeDragPbr) {
        engine::LogWarning("MergeItem " + GetObject().Path() + ": no drag template; the picture cannot be taken");
        return;
    }
    engine::Log("Item Click");
    SetShowSprite(false);
    engine::Object* copy = GetWorld()->Instantiate(*mergeDragPbr);
    MergeDrag* drag = copy ? copy->GetComponent<MergeDrag>() : nullptr;
    if (!drag) {
        engine::LogWarning("MergeItem: the drag template has no MergeDrag");
        if (copy) GetWorld()->Destroy(copy);
        // No copy will come back to do this, so the picture is restored here.
        SetShowSprite(true);
        return;
    }
    drag->Init(*this);
}

} // namespace com::wrenlet::mirel::merger

/*
 * Turns a press on a seed packet into a seed to drag. PointerDown marks the press, PointerMoved
 * watches for the finger crossing the packet's edge, and that crossing runs ItemClick, which
 * creates the seed and hands it this packet through Init. The release is polled in OnUpdate and
 * clears the press, while the up and click events are only logged.
 */
#include "games/farm/hat_giong_item_ui.h"

#include "platform/input/input_system.h"
#include "games/farm/farm_manager.h"
#include "games/farm/farm_sound.h"
#include "games/farm/ui_item_drag.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"

namespace com::wrenlet::mirel::farm {

namespace {
constexpr int kPressSound = 5;
} // namespace

ENGINE_DEFINE_COMPONENT(HatGiongItemUI)
void HatGiongItemUI::Describe(engine::TypeBuilder<HatGiongItemUI>& t) {
    t.Field("idSeed", &HatGiongItemUI::idSeed)
        .Field("image", &HatGiongItemUI::image)
        .Field("onItemClick", &HatGiongItemUI::onItemClick)
        .Field("itemDragPB", &HatGiongItemUI::itemDragPB);
}

void HatGiongItemUI::OnStart() {
    // A template given by the farm controller replaces the one set on the packet; the packet's own
    // serves when the controller has none.
    if (FarmManager* farm = FarmManager::Instance())
        if (farm->GetItemDragPB()) itemDragPB = farm->GetItemDragPB();
}

bool HatGiongItemUI::Inside() const {
    auto* area = GetObject().GetComponent<engine::ContactArea>();
    // A packet without a contact area counts as always touched, so sliding off it never pulls out
    // a seed.
    return !area || area->ContainsPoint(engine::Input().PointerWorld().XY());
}

bool HatGiongItemUI::ReadyForTouch() const {
    FarmManager* farm = FarmManager::Instance();
    return !farm || !farm->isLock;
}

void HatGiongItemUI::PointerDown() {
    engine::Log("HatGiongItemUI down " + GetObject().Name());
    hasPointDown = true;
    pointerInside = true;
    FarmSound::PlaySoundUI(kPressSound);
}

// Only the step from inside to outside counts, so a finger moving about outside pulls out nothing
// more. Sliding back in and out again during the same press pulls out another seed.
void HatGiongItemUI::PointerMoved() {
    const bool inside = Inside();
    if (pointerInside && !inside) PointerLeft();
    pointerInside = inside;
}

void HatGiongItemUI::PointerLeft() {
    engine::Log("HatGiongItemUI exit " + GetObject().Name());
    if (hasPointDown) ItemClick();
}

void HatGiongItemUI::OnPointerUp(const engine::PointerEvent&) { engine::Log("HatGiongItemUI up " + GetObject().Name()); }
void HatGiongItemUI::OnPointerClick(const engine::PointerEvent&) { engine::Log("HatGiongItemUI click " + GetObject().Name()); }

void HatGiongItemUI::ItemClick() {
    // Listeners hear of the pull even when no seed can be made below.
    onItemClick.Invoke();
    if (!itemDragPB) {
        engine::LogWarning("HatGiongItemUI " + GetObject().Path() + ": no seed template, nothing pulled out");
        return;
    }
    engine::Object* copy = GetWorld()->Instantiate(*itemDragPB, engine::Input().PointerWorld());
    UIItemDrag* seed = copy->GetComponent<UIItemDrag>();
    if (!seed) {
        engine::LogWarning("HatGiongItemUI: seed template " + itemDragPB->Name() + " has no UIItemDrag");
        // The copy is of no use without its UIItemDrag, so it is removed instead of being left in
        // the world.
        GetWorld()->Destroy(copy);
        return;
    }
    itemDragCreated = seed;
    seed->Init(*this);
}

void HatGiongItemUI::OnUpdate() {
    // Read from the input each frame, so the press ends wherever the finger is lifted, on the
    // packet or far from it.
    if (engine::Input().PointerReleasedThisFrame()) HandleTouchEnded();
}

void HatGiongItemUI::HandleTouchEnded() {
    if (hasPointDown) engine::Log("HandleTouchEnded");
    hasPointDown = false;
    pointerInside = false;
}

void HatGiongItemUI::SetShowSprite(bool) {
    // The packet stays in the bar while its seed is out.
    if (image) image->SetActive(true);
}

SpriteRef HatGiongItemUI::GetSprite() const { return SpriteAccess::Get(image ? image.Get() : &GetObject()); }

} // namespace com::wrenlet::mirel::farm

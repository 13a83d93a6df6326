/*
 * Lets a uniform piece be dragged onto its matching spot. ItemDrag's events drive ItemUniform: the
 * start asks the room to open the spot, contacts then record the spot in boxUniform and toggle the
 * silhouette, and the release reads boxUniform to decide between a hit and a miss. After a hit,
 * isActive on the piece and isActived on the spot stay set, and the contact and end handlers use
 * them to leave a worn piece alone.
 */
#include "games/character/item_uniform.h"

#include "games/character/boy_room_manager.h"
#include "games/character/character_sound.h"
#include "games/character/chapter_uniform.h"
#include "games/character/item_drag.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(BoxUniform)
void BoxUniform::Describe(engine::TypeBuilder<BoxUniform>& t) {
    t.Field("itemId", &BoxUniform::itemId).Field("collider2d", &BoxUniform::collider2d);
}

void BoxUniform::SetActived() {
    isActived = true;
    SetCollider(false);
}

void BoxUniform::SetCollider(bool enabled) {
    // The area on the same object stands in for an unset field and is kept for later calls.
    if (!collider2d) collider2d = GetObject().GetComponent<engine::ContactArea>();
    if (collider2d) collider2d->SetEnabled(enabled);
}

ENGINE_DEFINE_COMPONENT(ItemUniform)
void ItemUniform::Describe(engine::TypeBuilder<ItemUniform>& t) {
    t.Field("itemDrag", &ItemUniform::itemDrag)
        .Field("itemId", &ItemUniform::itemId)
        .Operation("Actived", [](ItemUniform& i) { i.Actived(); })
        .Operation("DeactiveItem", [](ItemUniform& i) { i.DeactiveItem(); });
}

void ItemUniform::OnCreate() {
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    if (ItemDrag* d = itemDrag.Get()) {
        d->onStartDrag.Add(engine::WeakCall(this, &ItemUniform::StartDrag));
        d->onStopDrag.Add(engine::WeakCall(this, &ItemUniform::StopDrag));
        d->onEndDrag.Add(engine::WeakCall(this, &ItemUniform::EndDrag));
    } else {
        engine::LogError("ItemUniform " + GetObject().Path() + " has no ItemDrag: it cannot be carried");
    }
}

void ItemUniform::Actived() {
    if (ItemDrag* d = itemDrag.Get()) d->SetEnabled(true);
    // The old entry goes first, and a new one is made only when the room has a box for this id.
    toolkit::NextTouch::Clear(*this);
    BoyRoomManager* room = BoyRoomManager::Instance();
    if (BoxUniform* box = room ? room->BoxOf(itemId) : nullptr)
        toolkit::NextTouch::Drag(*this, GetObject(), box->GetObject());
}

void ItemUniform::DeactiveItem() {
    toolkit::NextTouch::Clear(*this);
    if (ItemDrag* d = itemDrag.Get()) d->SetEnabled(false);
    GetObject().SetActive(false);
}

void ItemUniform::StartDrag() {
    sound::Play(sound::kPress);
    if (BoyRoomManager* room = BoyRoomManager::Instance()) room->ActiveItemBox(itemId);
}

void ItemUniform::OnContactEnter(engine::ContactArea& other) {
    auto* box = other.GetObject().GetComponent<BoxUniform>();
    // Only an unfilled spot with the same id counts: a piece with id 3 passing over spot 5 changes
    // nothing and is a miss if let go there.
    if (isActive || !box || box->ItemId() != itemId || box->IsActived()) return;
    boxUniform = box;
    BoyRoomManager* room = BoyRoomManager::Instance();
    if (ChapterUniform* boy = room ? room->GetChapterUniform() : nullptr) boy->ShowShadowItem(itemId);
}

void ItemUniform::OnContactExit(engine::ContactArea& other) {
    auto* box = other.GetObject().GetComponent<BoxUniform>();
    // Leaving some other spot must not clear the recorded one, so only an exit from that very box
    // goes on.
    if (!box || !boxUniform || boxUniform.Get() != box) return;
    boxUniform = nullptr;
    // Placing a piece closes its spot and hides the piece, which may end the contact; this keeps
    // such an exit from hiding what the boy now wears.
    if (isActive) return;
    BoyRoomManager* room = BoyRoomManager::Instance();
    if (ChapterUniform* boy = room ? room->GetChapterUniform() : nullptr) boy->HideItem(itemId);
}

void ItemUniform::StopDrag() {
    BoxUniform* box = boxUniform.Get();
    BoyRoomManager* room = BoyRoomManager::Instance();
    // No recorded spot means a miss. The piece stays enabled, so ItemDrag carries on with its
    // flight back.
    if (!box || !room) {
        sound::Play(sound::kMiss);
        return; // it flies back
    }
    room->SetItemActive(*this);
    // Set before the spot closes and the piece is hidden, so that an exit caused by either already
    // finds it.
    isActive = true;
    box->SetActived();
    sound::Play(sound::kSuccess);
    // Switches the drag off while ItemDrag is still inside onStopDrag, so its release ends without
    // a flight or onEndDrag. The room gets its update after this, with the piece hidden and the
    // spot closed.
    DeactiveItem();
    room->UpdateActivedItem(*this);
}

void ItemUniform::EndDrag() {
    // Back in the bar after a miss: only its own spot closes, so a piece
    // picked up meanwhile keeps its spot open.
    if (isActive) return;
    // A filled spot is skipped because SetActived has already closed it.
    if (BoyRoomManager* room = BoyRoomManager::Instance())
        if (BoxUniform* box = room->BoxOf(itemId); box && !box->IsActived()) box->SetCollider(false);
}

ENGINE_DEFINE_COMPONENT(ChildBox)
void ChildBox::Describe(engine::TypeBuilder<ChildBox>&) {}

} // namespace com::wrenlet::mirel::dance

// Defined outside the namespace, unlike the other types here, to match its declaration in the
// header.
ENGINE_DEFINE_COMPONENT(ItemUIUniform)
void ItemUIUniform::Describe(engine::TypeBuilder<ItemUIUniform>&) {}

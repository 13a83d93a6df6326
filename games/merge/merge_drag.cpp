/*
 * Runs the copy of a picture that follows the pointer until it is released. Init puts it under the
 * pointer and starts the drag; OnUpdate moves it and calls OnPointerUp when the press ends, which
 * asks BoxUnder for the box. A match attaches the part through the box, while a wrong box or none
 * sends the copy home, where ArrivedHome shows the item's picture again. Either way the copy is
 * destroyed at the end. The touched list, filled by contacts and topped up at release, decides
 * between overlapping boxes.
 */
#include "games/merge/merge_drag.h"

#include <algorithm>

#include "games/merge/merge_box.h"
#include "games/merge/merge_item.h"
#include "games/merge/merge_scene_manger.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/sprite_codec.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "shell/audio_manager.h"

namespace com::wrenlet::mirel::merger {

ENGINE_DEFINE_COMPONENT(MergeDrag)

namespace {
// Sound numbers of the merge scene's AudioManager.
constexpr int kSoundPlaced = 1, kSoundWrongBox = 2, kSoundTaken = 3, kSoundNoBox = 4;

void PlayDragSound(int id) {
    if (AudioManager* a = AudioManager::Instance()) a->PlaySound(id);
}
} // namespace

void MergeDrag::Describe(engine::TypeBuilder<MergeDrag>& t) {
    t.Field("backEase", &MergeDrag::backEase)
        .Field("colliderActived", &MergeDrag::colliderActived)
        .Field("iconRender", &MergeDrag::iconRender)
        .Field("onStartDrag", &MergeDrag::onStartDrag)
        .Field("onEndDrag", &MergeDrag::onEndDrag);
}

void MergeDrag::OnCreate() {
    // Searches only for what the scene data left empty; a handle set there is kept.
    if (!iconRender) iconRender = GetObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!colliderActived) colliderActived = GetObject().GetComponent<engine::ContactArea>();
}

void MergeDrag::OnStart() {
    // The point both ways back fly to: where the copy stands when it starts, not where the item is
    // drawn.
    startPositon = GetObject().Position();
    if (engine::SpriteRenderer* icon = iconRender.Get()) icon->SetSprite(sprite);
}

engine::Vec3 MergeDrag::PointerWorld() const {
    engine::Vec3 p = engine::Input().PointerWorld();
    p.z = 0;
    return p;
}

void MergeDrag::Init(MergeItem& item) {
    GetObject().SetActive(true);
    mainCamera = engine::Camera::Main();
    // Must come before OnPointerDown: with the copy already on the pointer, the offset taken there
    // is zero.
    GetObject().SetPosition(PointerWorld());
    mergeItem = &item;
    sprite = item.GetSprite();
    idSeed = item.GetIndex();
    if (engine::SpriteRenderer* icon = iconRender.Get()) icon->SetSprite(sprite);
    OnPointerDown();
}

void MergeDrag::OnPointerDown() {
    isDrag = true;
    // Keeps the grip while dragging: with the pointer at x = 5 and the copy at 4 the offset is 1,
    // so a pointer at 7 puts the copy at 6.
    offset = PointerWorld() - GetObject().Position();
    GetObject().SetLocalScale(1);
    onStartDrag.Invoke();
    if (MergeItem* item = mergeItem.Get()) item->SetShowSprite(false);
    PlayDragSound(kSoundTaken);
}

void MergeDrag::OnUpdate() {
    if (!isDrag) return;
    engine::InputSystem& input = engine::Input();
    // Moves before testing for the release, so the drop is judged at the pointer's last position.
    GetObject().SetPosition(PointerWorld() - offset);
    // the press that took the picture has ended (also when its press and
    // release came within one frame)
    if (input.PointerReleasedThisFrame() || !input.PointerHeld()) OnPointerUp();
}

void MergeDrag::OnContactEnter(engine::ContactArea& other) {
    MergeBox* box = other.GetObject().GetComponentInParent<MergeBox>();
    if (!box) return;
    // Erasing before adding keeps one entry per box, ordered by latest entry, and clears dead
    // handles too. With A, B in the list, entering A again gives B, A.
    std::erase_if(touched, [box](const engine::Handle<MergeBox>& h) { return !h || h.Get() == box; });
    touched.push_back(box);
    mergeBox = box;
}

void MergeDrag::OnContactExit(engine::ContactArea& other) {
    MergeBox* box = other.GetObject().GetComponentInParent<MergeBox>();
    if (!box) return;
    if (TouchesNow(*box)) return; // another piece of a box drawn in pieces is still under the copy
    std::erase_if(touched, [box](const engine::Handle<MergeBox>& h) { return !h || h.Get() == box; });
    // Falls back to the box entered last among those still listed.
    mergeBox = touched.empty() ? nullptr : touched.back().Get();
}

bool MergeDrag::TouchesNow(MergeBox& box) const {
    const engine::ContactArea* mine = colliderActived.Get();
    // A box that is inactive or queued for destruction counts as not touched, though its handle
    // may still be in the list.
    if (!mine || box.GetObject().DestroyQueued() || !box.GetObject().ActiveInHierarchy()) return false;
    engine::PhysicsSystem& physics = engine::PhysicsSystem::Of(*GetWorld());
    for (engine::ContactArea* a : box.GetObject().GetComponentsInChildren<engine::ContactArea>())
        if (a->Enabled() && physics.Overlaps(*mine, *a)) return true;
    return false;
}

MergeBox* MergeDrag::BoxUnder() {
    // Contacts are counted at physics steps; a release can come before the
    // step that would have seen the copy's last move, so boxes reached since
    // then count as entered last.
    for (MergeBox* box : GetWorld()->FindObjectsOfType<MergeBox>()) {
        const bool known = std::any_of(touched.begin(), touched.end(), [box](auto& h) { return h.Get() == box; });
        if (!known && TouchesNow(*box)) touched.push_back(box);
    }
    // Goes from the newest entry back and tests each again, since the copy may have left a box
    // after the last physics step. With A, B listed and only A still under the copy, A is the
    // answer.
    for (auto it = touched.rbegin(); it != touched.rend(); ++it)
        if (MergeBox* box = it->Get(); box && TouchesNow(*box)) return box;
    return nullptr;
}

void MergeDrag::OnPointerUp() {
    if (!isDrag) return; // the drag ends once
    isDrag = false;
    onEndDrag.Invoke();
    // Replaces what the contacts recorded; it has to be stored before the choice below because
    // Actived reads mergeBox.
    mergeBox = BoxUnder();
    MergeBox* box = mergeBox.Get();
    MergeItem* item = mergeItem.Get();
    const std::string part = item ? item->TypeName() : "Null";
    if (!box) {
        engine::Log("MergeDrag: " + part + " dropped on no box");
        NotAcitve();
    } else if (item && box->TypeName() == item->TypeName()) {
        engine::Log("MergeDrag: " + part + " placed");
        Actived();
    } else {
        // An item that no longer exists also ends here, whatever the box, as there is no type left
        // to compare.
        engine::Log("MergeDrag: " + part + " dropped on the " + box->TypeName() + " box");
        Deactived();
    }
}

void MergeDrag::Actived() {
    MergeBox* box = mergeBox.Get();
    if (box) box->Actived(*this);
    if (engine::ContactArea* area = colliderActived.Get()) area->SetEnabled(false);
    GetObject().SetActive(false);
    // The flag is static, so it holds for all items at once; this class sets it and does not clear
    // it.
    MergeItem::lockClick = true;
    PlayDragSound(kSoundPlaced);
    // The copy is hidden first but destroyed last, because the effect still needs its position.
    if (MergeSceneManger* m = MergeSceneManger::Instance()) m->ShowEffectTraiTim(GetObject().Position(), 5);
    GetWorld()->Destroy(&GetObject());
}

void MergeDrag::Deactived() {
    // With its area off, the copy touches no further boxes on the way home.
    if (engine::ContactArea* area = colliderActived.Get()) area->SetEnabled(false);
    PlayDragSound(kSoundWrongBox);
    isBack = true;
    backEase = engine::Ease::InSine;
    // The shake takes 0.3 s and the pause 0.1 s, so the flight home begins 0.4 s after the drop.
    engine::Sequence::Create()
        .Append(engine::Tween::PunchPosition(&GetObject(), {0.3f, 0, 0}, 0.3f, 20, 1).SetEase(engine::Ease::Flash))
        .AppendInterval(0.1f)
        .Append(engine::Tween::Move(&GetObject(), startPositon, kBackTime).SetEase(backEase))
        .SetTarget(&GetObject())
        .OnComplete(engine::WeakCall(this, [](MergeDrag& d) { d.ArrivedHome(); }));
}

void MergeDrag::NotAcitve() {
    if (engine::ContactArea* area = colliderActived.Get()) area->SetEnabled(false);
    PlayDragSound(kSoundNoBox);
    isBack = true;
    backEase = engine::Ease::InSine;
    // Without a shake or pause, the flight starts at once.
    engine::Tween::Move(&GetObject(), startPositon, kBackTime)
        .SetEase(backEase)
        .OnComplete(engine::WeakCall(this, [](MergeDrag& d) { d.ArrivedHome(); }));
}

void MergeDrag::DefaultActived() {
    if (engine::ContactArea* area = colliderActived.Get()) area->SetEnabled(true);
    isBack = false;
}

void MergeDrag::ArrivedHome() {
    // A copy already queued for destruction leaves the item alone.
    if (GetObject().DestroyQueued()) return;
    // Undoes the hiding done in OnPointerDown; a placed part does not come through here, so its
    // picture is not brought back.
    if (MergeItem* item = mergeItem.Get()) item->SetShowSprite(true);
    GetWorld()->Destroy(&GetObject());
}

} // namespace com::wrenlet::mirel::merger

/*
 * Carries one piece between its slot, the pointer and its place in the picture, with flags
 * deciding which input counts. InitStack stores the place and PushToStack makes the piece
 * available in its slot. A press starts the drag, OnUpdate follows the pointer, and the release
 * leads either to FlyHome or to a flight back. FlyHome, which a help can also call directly, leads
 * through Completed to AnimationCompleted, where the board is told. InitStack must come before any
 * release or FlyHome, since both use donePosition.
 */
#include "games/puzzle/puzzle_piece_kid.h"

#include "games/puzzle/puzzle_chapter.h"
#include "games/puzzle/puzzle_controller_kid.h"
#include "games/puzzle/puzzle_manager.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/input/input_system.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::puzzle {

ENGINE_DEFINE_COMPONENT(PuzzlePieceKid)
void PuzzlePieceKid::Describe(engine::TypeBuilder<PuzzlePieceKid>& t) {
    t.Field("backEase", &PuzzlePieceKid::backEase);
}

void PuzzlePieceKid::OnStart() { SetupOnce(); }

// Called from OnStart and PushToStack, whichever comes first. Running it again during a drag would
// take the lifted order for the resting one.
void PuzzlePieceKid::SetupOnce() {
    if (setUp) return;
    setUp = true;
    parent = GetObject().GetComponentInParent<PuzzleControllerKid>();
    const auto* group = GetObject().GetComponent<engine::SortingGroup>();
    startOder = group ? group->sortingOrder : 0;
    // A piece with order 3 is dragged at 8.
    dragOder = startOder + kDragLift;
    engine::Object& self = GetObject();
    if (self.ChildCount() > 0 && self.Child(0)->ChildCount() > 0)
        baseImage = self.Child(0)->Child(0)->GetComponent<engine::SpriteRenderer>();
    if (const PuzzleControllerKid* board = parent.Get()) InitSrite(board->BaseSprite());
}

void PuzzlePieceKid::InitSrite(const engine::Sprite& sprite) {
    if (engine::SpriteRenderer* image = baseImage.Get()) image->SetSprite(sprite);
}

void PuzzlePieceKid::InitStack(engine::Vec3 place) {
    // This is the parameter, a position; the member of the same name is an object handle and is
    // not touched here.
    donePosition = place;
    // Not to be taken on the way to its slot, whatever the template says.
    SetAreaOn(false);
}

engine::Vec3 PuzzlePieceKid::Pointer() const {
    engine::Vec3 p = engine::Input().PointerWorld();
    p.z = 0;
    return p;
}

void PuzzlePieceKid::SetOrder(int order) {
    if (auto* group = GetObject().GetComponent<engine::SortingGroup>()) group->SetSortingOrder(order);
}

void PuzzlePieceKid::SetAreaOn(bool on) {
    for (auto* area : GetObject().GetComponents<engine::ContactArea>()) area->SetEnabled(on);
}

bool PuzzlePieceKid::Waiting() const { return inSlot && !isDrag && !isBack && !hasDone && IsActiveAndEnabled(); }

void PuzzlePieceKid::PushToStack(engine::Vec3 target) {
    SetupOnce();
    // Remembered as the end point of the flight back after a miss.
    startPosition = target;
    GetObject().SetPosition(target);
    SetAreaOn(true);
    inSlot = true;
}

void PuzzlePieceKid::OnPointerDown(const engine::PointerEvent&) {
    if (isBack || hasDone || !inSlot) return;
    isDrag = true;
    // Keeps the grabbed point under the pointer: pressed at x 2 with the piece at 1.5, the offset
    // is 0.5, and moving to 4 puts the piece at 3.5. As the pointer's z is 0, subtracting the
    // offset also gives the piece its own z back.
    offset = Pointer() - GetObject().Position();
    SetOrder(dragOder);
    // Pieces in the stack may be shown at another scale; full size lets the piece be matched to
    // the picture.
    GetObject().SetLocalScale(engine::Vec3::One());
}

void PuzzlePieceKid::OnUpdate() {
    if (isDrag && !isBack) GetObject().SetPosition(Pointer() - offset);
}

void PuzzlePieceKid::OnPointerUp(const engine::PointerEvent&) {
    // Only the end of a drag counts: a tap during a flight would otherwise
    // start a second flight, or place the piece twice.
    if (!isDrag) return;
    isDrag = false;
    const engine::Vec2 gap = GetObject().Position().XY() - donePosition.XY();
    // Depth is left out of the distance. A gap of (0.3, 0.3) is about 0.42 and snaps; (0.4, 0.4)
    // is about 0.57 and goes back.
    if (gap.Length() < kSnapDistance) {
        FlyHome();
        return;
    }
    isBack = true;
    // Read before the flight begins, since at its end the piece is in its slot again and the drop
    // point is lost.
    const bool wrongMove = GetObject().LocalPosition().x < kWrongMoveBelowX;
    if (const PuzzleControllerKid* board = parent.Get()) GetObject().SetLocalScale(board->ScaleInStack());
    engine::Tween::Move(&GetObject(), startPosition, kBackSeconds)
        .SetEase(backEase)
        .OnComplete(engine::WeakCall(this, [wrongMove](PuzzlePieceKid& piece) {
            // From here the piece can be pressed again. Its order is put back only now, so it
            // passes above the others on its way.
            piece.isBack = false;
            if (wrongMove)
                if (PuzzleChapter* c = PuzzleManager::SceneChapter()) c->PlaySai();
            piece.SetOrder(piece.startOder);
        }));
}

void PuzzlePieceKid::FlyHome() {
    if (hasDone) return;
    isBack = true;
    SetOrder(dragOder); // above the other pieces on the way
    // A dragged piece is already at scale 1; one sent by a help may still have its stack scale and
    // grows during the flight.
    if (GetObject().LocalScale().x != 1) engine::Tween::Scale(&GetObject(), 1.0f, kSnapSeconds).SetEase(backEase);
    engine::Tween::Move(&GetObject(), donePosition, kSnapSeconds)
        .SetEase(backEase)
        .OnComplete(engine::WeakCall(this, [](PuzzlePieceKid& piece) {
            piece.isBack = false;
            piece.Completed();
        }));
}

void PuzzlePieceKid::Completed() {
    if (hasDone) return; // placed once
    // Set before the punch, so neither a press nor a help can take the piece while the animation
    // runs.
    hasDone = true;
    inSlot = false;
    SetAreaOn(false);
    engine::Tween::PunchScale(&GetObject(), {kPunch, kPunch, kPunch}, kPunchSeconds, 1, 1)
        .SetEase(engine::Ease::InExpo)
        .OnComplete(engine::WeakCall(this, &PuzzlePieceKid::AnimationCompleted));
}

// Runs when the punch ends, so the board counts the piece about 0.5 + 0.5 = 1 s after FlyHome
// began.
void PuzzlePieceKid::AnimationCompleted() {
    SetOrder(startOder);
    engine::Vec3 at = GetObject().Position();
    if (PuzzleControllerKid* board = parent.Get()) board->ShowDoneFX(at);
    if (PuzzleChapter* c = PuzzleManager::SceneChapter()) c->PlayDung();
    if (PuzzleControllerKid* board = parent.Get()) board->RefeshList(*this);
}

// Marks the piece as placed with no flight, effects or RefeshList call. It does not move the
// piece, so the caller has to see to its position and to the board's count.
void PuzzlePieceKid::SetDone() {
    hasDone = true;
    inSlot = false;
    SetAreaOn(false);
}

} // namespace com::wrenlet::mirel::puzzle

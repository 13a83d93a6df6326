/*
 * Runs the hand-held tools that wipe dirt off DrawnFinal boards. Each tool's first OnEnable starts
 * a routine that waits, turns the touch area on and then marks the tool as the next touch; after
 * that, Pressed and Released switch the animator and the wiping part. A tool finds its board
 * through Surface(), which may give null, so callers check it. The cloth has no board handle of
 * its own and borrows the one held by the xoaban on the same object, which also switches that
 * board on and off.
 */
#include "games/chores/wiping_tools.h"

#include "games/chores/chores_steps.h"
#include "games/drawing/drawn_final.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(WipingTool)
ENGINE_DEFINE_COMPONENT(KeoKhanLau)
ENGINE_DEFINE_COMPONENT(xoaban)
ENGINE_DEFINE_COMPONENT(Keochoilaunha)
ENGINE_DEFINE_COMPONENT(ChoiLauNhaCS)

namespace {
DrawnFinal* BoardOn(const engine::Handle<engine::Object>& o) {
    return o ? o->GetComponent<DrawnFinal>() : nullptr;
}
} // namespace

// ---- WipingTool

void WipingTool::Describe(engine::TypeBuilder<WipingTool>&) {}

// Adds one condition to the base's: the board must not be clear yet. A tool without a board is
// judged by the base alone.
bool WipingTool::ReadyForTouch() const {
    if (!ChoresTool::ReadyForTouch()) return false;
    DrawnFinal* board = Surface();
    return !board || !board->checkClear1;
}

void WipingTool::MarkNext() {
    DrawnFinal* board = Surface();
    if (!board) return;
    // The drag ends on dirt still left, with the part that wipes (the
    // board's pen, if it has one) arriving there.
    toolkit::NextTouch::Drag(*this, GetObject(), board->GetObject(), {.tip = board->pen.Get(), .endOn = &DrawnFinal::DirtOn});
}

// A board that already lists gating objects keeps its list, and an empty `part` is not added, so
// calling this twice adds the part once.
void WipingTool::GateOn(DrawnFinal& board, const engine::Handle<engine::Object>& part) {
    if (board.thing2Checks.empty() && part) board.thing2Checks.push_back(part);
}

// ---- KeoKhanLau

void KeoKhanLau::Describe(engine::TypeBuilder<KeoKhanLau>& t) {
    t.Field("xoa", &KeoKhanLau::xoa).Field("hdkeo", &KeoKhanLau::hdkeo);
}

void KeoKhanLau::OnEnable() {
    // `ran` is not reset, so hiding and showing the tool again neither replays the entry nor
    // starts a second routine.
    if (ran) return;
    ran = true;
    engine::Tween::Scale(&GetObject(), engine::Vec3{1, 1, 0}, kGrowSeconds).SetEase(engine::Ease::OutBounce);
    StartRoutine(BatBox());
}

engine::Routine KeoKhanLau::BatBox() {
    // The wait and the growth start together: with 1 s of growth and 1.5 s of waiting, the cloth
    // rests at full size for 0.5 s before it can be touched.
    co_await engine::Wait(kTouchableAfter);
    SetArea(true);
    chores::Show(hdkeo, true);
    MarkNext();
}

DrawnFinal* KeoKhanLau::Surface() const {
    const xoaban* wipe = GetObject().GetComponent<xoaban>();
    return wipe ? wipe->Board() : nullptr;
}

void KeoKhanLau::Pressed() {
    chores::PlayGame(3);
    chores::SetAnimator(&GetObject(), true);
    chores::Show(xoa, true);
    // The hint is destroyed, not hidden, because Released does not bring it back: it serves the
    // first hold only.
    chores::DestroyIfSet(hdkeo);
}

void KeoKhanLau::Released(bool) {
    chores::SetAnimator(&GetObject(), false);
    chores::Show(xoa, false);
}

// ---- xoaban

void xoaban::Describe(engine::TypeBuilder<xoaban>& t) { t.Field("ban", &xoaban::ban); }

DrawnFinal* xoaban::Board() const { return BoardOn(ban); }

void xoaban::Wipe(bool on) {
    // Recorded before the board is looked up, so OnDisable knows of the hold even when no board
    // was found.
    holding = on;
    if (DrawnFinal* board = Board()) board->SetEnabled(on);
}

void xoaban::OnPointerDown(const engine::PointerEvent&) {
    if (chores::AreasOn(GetObject())) Wipe(true);
}

void xoaban::OnPointerUp(const engine::PointerEvent&) {
    if (chores::AreasOn(GetObject())) Wipe(false);
}

// Hidden while held, the cloth gets no release: the board stops all the same.
void xoaban::OnDisable() {
    if (holding) Wipe(false);
}

// ---- Keochoilaunha

void Keochoilaunha::Describe(engine::TypeBuilder<Keochoilaunha>& t) {
    t.Field("xoa", &Keochoilaunha::xoa).Field("sanBan", &Keochoilaunha::sanBan).Field("keo", &Keochoilaunha::keo);
}

void Keochoilaunha::OnEnable() {
    if (ran) return;
    ran = true;
    engine::Tween::Move(&GetObject(), engine::Vec3{kInX, kInY, 0}, kInSeconds).SetEase(engine::Ease::Linear);
    StartRoutine(BatBox());
}

engine::Routine Keochoilaunha::BatBox() {
    co_await engine::Wait(kTouchableAfter);
    SetArea(true);
    if (DrawnFinal* board = Surface()) {
        // The gate goes in before the board is switched on, so the board already has its gating
        // object when it starts to work.
        GateOn(*board, xoa);
        board->SetEnabled(true);
    }
    MarkNext();
}

DrawnFinal* Keochoilaunha::Surface() const { return BoardOn(sanBan); }

void Keochoilaunha::Pressed() {
    chores::PlayGame(3);
    chores::SetAnimator(&GetObject(), true);
    chores::Show(xoa, true);
}

void Keochoilaunha::Released(bool) {
    chores::SetAnimator(&GetObject(), false);
    chores::Show(xoa, false);
}

// ---- ChoiLauNhaCS

void ChoiLauNhaCS::Describe(engine::TypeBuilder<ChoiLauNhaCS>& t) {
    t.Field("effect", &ChoiLauNhaCS::effect).Field("vatxoa", &ChoiLauNhaCS::vatxoa).Field("sanBan", &ChoiLauNhaCS::sanBan);
}

void ChoiLauNhaCS::OnEnable() {
    if (ran) return;
    ran = true;
    StartRoutine(batdau());
}

engine::Routine ChoiLauNhaCS::batdau() {
    co_await engine::Wait(kTouchableAfter);
    SetArea(true);
    chores::SetAnimator(&GetObject(), true);
    // Only the gate is set here; unlike Keochoilaunha, this tool does not switch its board on.
    if (DrawnFinal* board = Surface()) GateOn(*board, vatxoa);
    MarkNext();
}

DrawnFinal* ChoiLauNhaCS::Surface() const { return BoardOn(sanBan); }

void ChoiLauNhaCS::Pressed() {
    chores::PlayGame(1);
    // The animator works the other way round from the other two tools: it runs while the mop waits
    // and stops while it is held.
    chores::SetAnimator(&GetObject(), false);
    chores::Show(effect, true);
    chores::Show(vatxoa, true);
}

void ChoiLauNhaCS::Released(bool) {
    chores::SetAnimator(&GetObject(), true);
    chores::Show(effect, false);
    chores::Show(vatxoa, false);
}

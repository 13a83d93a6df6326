/*
 * Runs one board from the first deal to the solved picture. StartPlay leads to Init, which records
 * the solved places, and then to NextStack, a wait, GetFromStack and one Landed call for each
 * piece that arrives. A placed piece reports to RefeshList, which either finishes the board or
 * calls for the next batch once stacks is empty. The flags dealt, dealing and hasFinish decide
 * which of these steps may run, while stacks holds just the pieces that have landed and are not
 * yet placed.
 */
#include "games/puzzle/puzzle_controller_kid.h"

#include <algorithm>

#include "games/puzzle/mode_sub_names.h"
#include "games/puzzle/puzzle_chapter.h"
#include "games/puzzle/puzzle_manager.h"
#include "games/puzzle/puzzle_piece_kid.h"
#include "games/puzzle/puzzle_progress.h"
#include "platform/core/assert.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"
#include "toolkit/extentds.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::puzzle {

ENGINE_DEFINE_COMPONENT(PuzzleControllerKid)
void PuzzleControllerKid::Describe(engine::TypeBuilder<PuzzleControllerKid>& t) {
    t.Field("pieceList", &PuzzleControllerKid::pieceList)
        .Field("doneFX", &PuzzleControllerKid::doneFX)
        .Field("finishFX", &PuzzleControllerKid::finishFX)
        .Field("index_", &PuzzleControllerKid::index_)
        .Field("mode", &PuzzleControllerKid::mode)
        .Field("baseImage", &PuzzleControllerKid::baseImage)
        .Field("whiteImage", &PuzzleControllerKid::whiteImage)
        .Field("frameImage", &PuzzleControllerKid::frameImage)
        .Field("scaleInStack", &PuzzleControllerKid::scaleInStack)
        .Field("baseSprite", &PuzzleControllerKid::baseSprite)
        .Operation("StartPlay", [](PuzzleControllerKid& b) { b.StartPlay(); })
        .Operation("NextStack", [](PuzzleControllerKid& b) { b.NextStack(); });
}

// Has to come before OnStart to count there, since OnStart looks up the solved state by mode and
// index_.
void PuzzleControllerKid::Swamped(const engine::Sprite& sprite, ModeSub newMode, int index) {
    index_ = index;
    mode = newMode;
    baseSprite = sprite;
    if (engine::SpriteRenderer* image = baseImage.Get()) image->SetSprite(sprite);
}

void PuzzleControllerKid::OnStart() {
    if (PuzzleManager* m = PuzzleManager::Instance()) {
        stackPosition = m->stackPosition;
        stackSlots.clear();
        // Empty slots are dropped here because GetFromStack reads each slot's position without a
        // test, and the number of slots sets the batch size.
        for (const auto& slot : m->StackSlots())
            if (slot) stackSlots.push_back(slot);
    }
    if (pieceList.empty()) engine::LogWarning("PuzzleControllerKid: " + GetObject().Path() + " has no pieces");
    if (PuzzleProgress::IsSolved(mode, index_)) InitFinish();
}

void PuzzleControllerKid::OnUpdate() {
#ifndef NDEBUG
    // A developer's shortcut, in debug builds only.
    if (engine::Input().KeyDown("Y")) NextStack();
#endif
}

// Gives nullptr for a dead handle as well as for an object without the piece component, so callers
// need a single test.
PuzzlePieceKid* PuzzleControllerKid::PieceOf(const engine::Handle<engine::Object>& obj) const {
    engine::Object* o = obj.Get();
    return o ? o->GetComponent<PuzzlePieceKid>() : nullptr;
}

void PuzzleControllerKid::StartPlay() {
    if (!hasFinish) Init();
}

void PuzzleControllerKid::Init() {
    if (dealt || hasFinish) {
        engine::Log("PuzzleControllerKid: the board is under way already; a second start is ignored");
        return;
    }
    dealt = true;
    engine::Trace("puzzle", std::string("stage 1 start ") + ModeName(mode) + " " + std::to_string(index_));
    // Without a dealing point the pieces gather at the board's own position.
    const engine::Vec3 stack = stackPosition ? stackPosition->Position() : GetObject().Position();
    int count = 0;
    for (const auto& obj : pieceList) {
        PuzzlePieceKid* piece = PieceOf(obj);
        if (!piece) continue;
        // The solved position is handed to the piece and copied to its place object before the
        // piece is moved to the dealing point. Moving it first would make the dealing point its
        // solution.
        piece->InitStack(obj->Position());
        engine::Object* place = GetWorld()->CreateObject(obj->Name() + "Place", &GetObject());
        place->SetPosition(obj->Position());
        piece->place = place;
        obj->SetPosition(stack);
        ++count;
    }
    // Counts the usable pieces, not the list's length: nine entries with one dead handle give a
    // total of 8, and the board can still finish.
    totalPiece = numPieceUnDone = count;
    if (stackSlots.empty()) engine::LogError("PuzzleControllerKid: no slots for the loose pieces; none can be dealt");
    if (stacks.empty()) NextStack();
}

// Runs a member step after a wait. The step checks the board's state itself when its time comes,
// as things may have changed since it was scheduled.
engine::Routine PuzzleControllerKid::After(float seconds, void (PuzzleControllerKid::*step)()) {
    co_await engine::Wait(seconds);
    (this->*step)();
}

void PuzzleControllerKid::NextStack() {
    // Refuses while landed pieces are still loose, while a batch is on its way, after the finish
    // and before Init has recorded the places.
    if (!stacks.empty() || dealing || hasFinish || !dealt) return;
    // Set before the wait, so a second call during the 3 s delay is turned away.
    dealing = true;
    if (PuzzleChapter* c = PuzzleManager::SceneChapter()) c->PlayThaManhGhep();
    StartRoutine(After(kDealDelay, &PuzzleControllerKid::GetFromStack));
}

// Gathers the pieces that are neither done nor lying in a slot, shuffles them and sends as many as
// there are slots. Nine pieces and four slots make batches of 4, 4 and 1.
void PuzzleControllerKid::GetFromStack() {
    std::vector<PuzzlePieceKid*> loose;
    for (const auto& obj : pieceList) {
        PuzzlePieceKid* piece = PieceOf(obj);
        if (!piece || piece->hasDone) continue;
        if (std::any_of(stacks.begin(), stacks.end(), [&](const auto& s) { return s.Get() == obj.Get(); })) continue;
        loose.push_back(piece);
    }
    Extentds::Shuffle(loose);
    const size_t n = std::min(loose.size(), stackSlots.size());
    inFlight = int(n);
    // With nothing to send, no Landed call will come to clear dealing, so it is cleared here.
    if (n == 0) {
        dealing = false;
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        engine::Object* obj = &loose[i]->GetObject();
        const engine::Vec3 target = stackSlots[i]->Position();
        engine::Handle<engine::Object> pieceObj(obj);
        // Starts are 0.3 s apart and each flight takes 1 s, so the third piece leaves at 0.6 s and
        // lands at 1.6 s. Scale, visibility and sound wait for the piece's own start.
        engine::Tween::Move(obj, target, kDealSeconds)
            .SetDelay(kDealStagger * float(i))
            .OnStart(engine::WeakCall(this, [pieceObj](PuzzleControllerKid& board) {
                engine::Object* o = pieceObj.Get();
                if (!o) return;
                o->SetLocalScale(board.scaleInStack);
                o->SetActive(true);
                if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(kDealSound);
            }))
            .OnComplete(engine::WeakCall(this, [pieceObj, target](PuzzleControllerKid& board) {
                engine::Object* o = pieceObj.Get();
                if (auto* piece = o ? o->GetComponent<PuzzlePieceKid>() : nullptr) board.Landed(*piece, target);
            }));
    }
}

void PuzzleControllerKid::Landed(PuzzlePieceKid& piece, engine::Vec3 at) {
    ENGINE_ASSERT(inFlight > 0, "a piece landed that no deal sent");
    piece.PushToStack(at);
    // A piece joins stacks on landing, not on leaving, so stacks can be partly filled while
    // dealing is still true.
    stacks.emplace_back(&piece.GetObject());
    MarkLoose();
    // Only the last piece to land ends the deal and counts the batch.
    if (--inFlight > 0) return;
    dealing = false;
    ++batches;
    engine::Trace("puzzle", std::string(ModeName(mode)) + " " + std::to_string(index_) + ": batch " + std::to_string(batches) +
                                " dealt, " + std::to_string(stacks.size()) + " pieces");
}

void PuzzleControllerKid::RefeshList(PuzzlePieceKid& piece) {
    // The set's insert fails for a piece it already holds, which keeps a repeated report from
    // lowering numPieceUnDone twice.
    if (!placed.insert(&piece).second) {
        engine::Log("PuzzleControllerKid: " + piece.GetObject().Name() + " is counted already");
        return;
    }
    numPieceUnDone -= 1;
    // With nine pieces and six left after this one, placedNow is 3 and the trace says stage 4.
    // Nine placed reach stage 10, just below the solved stage 11; a board of six goes from 7 to
    // 11.
    const int placedNow = totalPiece - numPieceUnDone;
    engine::Trace("puzzle", "stage " + std::to_string(1 + placedNow) + " placed " + std::to_string(placedNow) + " of " +
                                std::to_string(totalPiece));
    std::erase_if(stacks, [&](const engine::Handle<engine::Object>& o) { return o.Get() == &piece.GetObject(); });
    MarkLoose();
    // If the first landed piece is placed before the second lands, stacks is empty and a call is
    // scheduled although the batch is incomplete. NextStack refuses it if pieces lie loose or a
    // deal is running by then.
    if (numPieceUnDone <= 0) SetFinish();
    else if (stacks.empty()) StartRoutine(After(kNextStackDelay, &PuzzleControllerKid::NextStack));
}

// Rebuilds the marks from stacks, so it has to run after each change to that list. On a finished
// board it only clears them.
void PuzzleControllerKid::MarkLoose() {
    toolkit::NextTouch::Clear(*this);
    if (hasFinish) return;
    for (const auto& obj : stacks)
        if (PuzzlePieceKid* piece = PieceOf(obj); piece && piece->place)
            toolkit::NextTouch::Drag(*this, *obj, *piece->place);
}

// Opens an already solved picture: no piece is dealt, and hasFinish makes StartPlay and NextStack
// do nothing. Unlike SetFinish, it stores nothing.
void PuzzleControllerKid::InitFinish() {
    engine::Trace("puzzle", std::string("opened solved ") + ModeName(mode) + " " + std::to_string(index_));
    hasFinish = true;
    if (engine::SpriteRenderer* image = baseImage.Get()) image->SetSortingOrder(kSolvedOrder);
    if (PuzzleChapter* c = PuzzleManager::SceneChapter()) c->PlayDung();
    // A board that is not the manager's current one finishes without ending the game.
    if (PuzzleManager* m = PuzzleManager::Instance(); m && m->CurrentBoard() == this) m->FinishGame();
}

void PuzzleControllerKid::SetFinish() {
    if (hasFinish) return;
    engine::Log("Finish ");
    engine::Trace("puzzle", "stage " + std::to_string(kSolvedStage) + " solved " + ModeName(mode) + " " + std::to_string(index_));
    hasFinish = true;
    toolkit::NextTouch::Clear(*this);
    if (engine::SpriteRenderer* image = baseImage.Get()) image->SetSortingOrder(kSolvedOrder);
    if (PuzzleChapter* c = PuzzleManager::SceneChapter()) c->PlayDung();
    if (PuzzleManager* m = PuzzleManager::Instance(); m && m->CurrentBoard() == this) m->FinishGame();
    PuzzleProgress::SetSolved(mode, index_, true);
}

// The effect takes the given x and y but z = 0, and removes itself after 0.8 s. Without a template
// nothing is shown.
void PuzzleControllerKid::ShowDoneFX(engine::Vec3 position) {
    if (!doneFX) return;
    engine::Object* fx = GetWorld()->Instantiate(*doneFX, engine::Vec3(position.x, position.y, 0));
    GetWorld()->Destroy(fx, kDoneFxSeconds);
}

PuzzlePieceKid* PuzzleControllerKid::HelpCandidate() const {
    if (hasFinish) return nullptr;
    // Goes through the pieces in the order they landed and takes the first one waiting.
    for (const auto& obj : stacks)
        if (PuzzlePieceKid* piece = PieceOf(obj); piece && piece->Waiting()) return piece;
    return nullptr;
}

// True means a flight was started, not that the piece is placed; stacks and the count change only
// in RefeshList.
bool PuzzleControllerKid::HelpPlace() {
    PuzzlePieceKid* piece = HelpCandidate();
    if (!piece) return false;
    piece->FlyHome();
    return true;
}

} // namespace com::wrenlet::mirel::puzzle

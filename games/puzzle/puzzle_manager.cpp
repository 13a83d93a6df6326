/*
 * Opens a chosen picture as a fresh board copy under a fading cover, then runs the win effects,
 * the help and the screen's buttons. PuzzleSeleted stores the mode and index, SwapPuzzle replaces
 * the board, StartCover fades the cover, and CoverLifted starts the board with Init. That order
 * matters: with no cover image, StartCover calls CoverLifted at once, and the new board must
 * already be current. The next, replay and back clicks run as routines that share one id, while
 * the fireworks have their own. PuzzleSeleted and SwapPuzzle both clear away what the last win
 * left through HideWin.
 */
#include "games/puzzle/puzzle_manager.h"

#include <string>

#include "games/puzzle/mode_sub_names.h"
#include "games/puzzle/puzzle_chapter.h"
#include "games/puzzle/puzzle_controller_kid.h"
#include "games/puzzle/puzzle_main_manager.h"
#include "games/puzzle/puzzle_progress.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_text.h"
#include "platform/tween/tween.h"
#include "shell/shell_services.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::puzzle {

// Empty until a manager's OnCreate has run, and again after that manager's OnDestroy, so whoever
// uses Instance() has to check for null.
engine::Handle<PuzzleManager> PuzzleManager::instance;

namespace {
void SetShown(const engine::Handle<engine::Object>& obj, bool on) {
    if (engine::Object* o = obj.Get()) o->SetActive(on);
}

// Shows an effect; emitters that played before burst again.
void ShowEffect(const engine::Handle<engine::Object>& effect) {
    engine::Object* o = effect.Get();
    if (!o) return;
    o->SetActive(true);
    for (auto* emitter : o->GetComponentsInChildren<engine::ParticleEmitter>())
        if (emitter->Started()) emitter->Play();
}
} // namespace

ENGINE_DEFINE_COMPONENT(PuzzleManager)
void PuzzleManager::Describe(engine::TypeBuilder<PuzzleManager>& t) {
    // The strings are given separately from the member names, so renaming a member does not change
    // the name its data is bound under. Run-time state such as curIndex and curMode is not
    // registered.
    t.Field("puzzleListPB", &PuzzleManager::puzzleListPB)
        .Field("root", &PuzzleManager::root)
        .Field("loading", &PuzzleManager::loading)
        .Field("boxBlockClick", &PuzzleManager::boxBlockClick)
        .Field("stackSlots", &PuzzleManager::stackSlots)
        .Field("stackPosition", &PuzzleManager::stackPosition)
        .Field("puzzleGroup", &PuzzleManager::puzzleGroup)
        .Field("backToMenuButton", &PuzzleManager::backToMenuButton)
        .Field("replayButton", &PuzzleManager::replayButton)
        .Field("homeButton", &PuzzleManager::homeButton)
        .Field("nextButton", &PuzzleManager::nextButton)
        .Field("mainCamera", &PuzzleManager::mainCamera)
        .Field("fireEffectPB", &PuzzleManager::fireEffectPB)
        .Field("winEffectPrefab", &PuzzleManager::winEffectPrefab)
        .Field("chapter", &PuzzleManager::chapter)
        .Field("puzzleMainManager", &PuzzleManager::puzzleMainManager)
        .Field("helpButton", &PuzzleManager::helpButton)
        .Field("helpText", &PuzzleManager::helpText)
        .Operation("NextPuzzle", [](PuzzleManager& m) { m.NextPuzzle(); })
        .Operation("ReplayClick", [](PuzzleManager& m) { m.ReplayClick(); })
        .Operation("BackHome", [](PuzzleManager& m) { m.BackHome(); })
        .Operation("HelpClick", [](PuzzleManager& m) { m.HelpClick(); });
}

// ---- lifecycle ----------------------------------------------------------------

void PuzzleManager::OnCreate() {
    // A manager whose destruction is already queued does not count as a rival, so a new one can
    // take over while the old one is still waiting to go.
    if (PuzzleManager* other = instance.Get(); other && other != this && !other->GetObject().DestroyQueued()) {
        engine::LogError("Another instance of " + Type().name + " is already exist! Destroying self...");
        // The object may live on for a while after Destroy, so OnStart checks this flag. Without
        // it, a rejected manager would bind the same buttons again and one click would act twice.
        duplicate = true;
        GetWorld()->Destroy(&GetObject());
        return;
    }
    instance = this;
}

void PuzzleManager::OnDestroy() {
    // Only the registered manager clears the handle. A rejected duplicate, or an old manager that
    // has been replaced, must not cut off the live one when it is destroyed.
    if (instance.Get() == this) instance = nullptr;
}

void PuzzleManager::OnStart() {
    if (duplicate) return;
    // A button the scene leaves empty is passed over, so the board screen works with some of them
    // missing.
    auto bind = [&](const engine::Handle<engine::UiButton>& button, void (PuzzleManager::*routine)()) {
        if (engine::UiButton* b = button.Get()) b->OnClick.Add(engine::WeakCall(this, routine));
    };
    bind(backToMenuButton, &PuzzleManager::BackHome);
    bind(nextButton, &PuzzleManager::NextPuzzle);
    bind(replayButton, &PuzzleManager::ReplayClick);
    bind(helpButton, &PuzzleManager::HelpClick);
    helpLeft = PuzzleProgress::HelpLeft();
    RefreshHelp();
}

// Polled, so the help button follows the board's Dealt, hasFinish and CanHelp without the board
// having to report a change.
void PuzzleManager::OnUpdate() { RefreshHelp(); }

// Without a grid the count is 0, which makes every index out of range: no board opens, and
// IconSprites is not reached through an empty handle.
int PuzzleManager::PictureCount() const {
    const PuzzleMainManager* grid = puzzleMainManager.Get();
    return grid ? int(grid->IconSprites().size()) : 0;
}

// ---- opening a board ---------------------------------------------------------

void PuzzleManager::PuzzleSeleted(ModeSub mode, int index) {
    // Checked before anything changes, so a bad index leaves the grid, the current board and
    // curIndex as they were. With 12 pictures, 0 to 11 pass and 12 is refused.
    if (index < 0 || index >= PictureCount()) {
        engine::LogWarning("PuzzleManager: there is no picture " + std::to_string(index) + " of " +
                           std::to_string(PictureCount()) + "; nothing opens");
        return;
    }
    SetShown(root, true);
    helpLeft = PuzzleProgress::HelpLeft(); // another game may have spent or given some
    if (PuzzleMainManager* grid = puzzleMainManager.Get()) grid->GetObject().SetActive(false);
    curIndex = index;
    curMode = mode;
    SwapPuzzle(mode, index);
    StartCover();
    RefreshHelp(); // the old board's help goes with it
}

// The old board goes before the new one is looked for, so a missing template or a bad index ends
// with no current board, not with the old one. The new copy only receives its picture here; it is
// not started.
void PuzzleManager::SwapPuzzle(ModeSub mode, int index) {
    HideWin();
    if (PuzzleControllerKid* old = puzzleControllerKidCurrent.Get()) GetWorld()->Destroy(&old->GetObject());
    // Cleared at once: the board is gone for this controller whatever follows.
    puzzleControllerKidCurrent = nullptr;
    const engine::Template* found = nullptr;
    for (const auto& tpl : puzzleListPB) {
        if (!tpl) continue;
        // The mode is read from the component on the template's root, so nothing is instantiated
        // just to look. The first template with the wanted mode is used, and later ones with the
        // same mode are ignored.
        const auto* board = tpl->Root().GetComponent<PuzzleControllerKid>();
        if (board && board->mode == mode) {
            found = tpl.get();
            break;
        }
    }
    if (!found) {
        engine::LogWarning(std::string("PuzzleManager: no board for ") + ModeName(mode) + "; the board screen stays empty");
        return;
    }
    // SwapMode passes curIndex on unchecked: with an empty picture list, index 0 stops here
    // because 0 >= 0. Passing this test also proves that the grid exists, since PictureCount is 0
    // without one, so the access below needs no check of its own.
    if (index < 0 || index >= PictureCount()) {
        engine::LogWarning("PuzzleManager: there is no picture " + std::to_string(index) + " to put on the board");
        return;
    }
    engine::Object* copy = GetWorld()->Instantiate(*found, puzzleGroup.Get());
    // The search above found this component on the template's root, so the copy's root has it too.
    auto* board = copy->GetComponent<PuzzleControllerKid>();
    puzzleControllerKidCurrent = board;
    board->Swamped(puzzleMainManager->IconSprites()[size_t(index)], mode, index);
}

void PuzzleManager::SwapMode(ModeSub mode) {
    // Kept even when no template has this mode; a later replay or next then asks for the same mode
    // again.
    curMode = mode;
    SwapPuzzle(mode, curIndex);
}

void PuzzleManager::MainItemClick(int id) {
    if (id < 0 || id >= PictureCount()) {
        engine::LogWarning("PuzzleManager: there is no picture " + std::to_string(id) + "; nothing changes");
        return;
    }
    curIndex = id;
    SwapPuzzle(curMode, id);
}

void PuzzleManager::StartCover() {
    // A cover still lifting from an earlier opening would start the new board
    // a second time when it ends.
    cover.Kill();
    engine::UiImage* image = loading.Get();
    if (!image) {
        CoverLifted();
        return;
    }
    image->GetObject().SetActive(true);
    // The last fade leaves the alpha at 0, or partway if it was killed: stopped after 1 s of the
    // linear 2 s, it would be 0.5.
    image->SetAlpha(1);
    // The two functions below hold a handle, not the raw pointer, so if the image is destroyed
    // during the fade they read 0 and write nothing.
    engine::Handle<engine::UiImage> img(image);
    cover = engine::Tween::To<float>(
                this, [img] { return img ? img->Alpha() : 0.0f; },
                [img](const float& a) {
                    if (img) img->SetAlpha(a);
                },
                0.0f, kCoverSeconds)
                .SetEase(engine::Ease::Linear)
                .OnComplete(engine::WeakCall(this, &PuzzleManager::CoverLifted));
}

void PuzzleManager::CoverLifted() {
    SetShown(boxBlockClick, false);
    if (engine::UiImage* image = loading.Get()) image->GetObject().SetActive(false);
    // The cover is taken away even when SwapPuzzle left no board; there is then simply nothing to
    // start.
    if (PuzzleControllerKid* board = puzzleControllerKidCurrent.Get(); board && !board->hasFinish) board->Init();
}

// ---- the win -----------------------------------------------------------------

void PuzzleManager::FinishGame() {
    if (PuzzleChapter* c = chapter.Get()) c->PlayFinish();
    // A second call would otherwise leave two Fireworks routines running, with only the later id
    // kept for HideWin to stop.
    StopRoutine(fireworks);
    fireworks = StartRoutine(Fireworks());
    ShowButton(replayButton, true);
    ShowButton(nextButton, true);
    if (engine::UiButton* next = nextButton.Get()) toolkit::NextTouch::Tap(*this, next->GetObject());
}

// The waits add up: the win effect shows 0.3 s after the win and the fire effect 0.2 s after that,
// at 0.5 s.
engine::Routine PuzzleManager::Fireworks() {
    co_await engine::Wait(kWinEffectDelay);
    ShowEffect(winEffectPrefab);
    co_await engine::Wait(kFireworksDelay);
    ShowEffect(fireEffectPB);
}

void PuzzleManager::HideWin() {
    // Stopped before the effects are hidden; a routine still in one of its waits would show them
    // again over the next board.
    StopRoutine(fireworks);
    fireworks = 0;
    // The win effect is hidden with the fireworks, so the next win shows it again.
    SetShown(winEffectPrefab, false);
    SetShown(fireEffectPB, false);
    ShowButton(replayButton, false);
    ShowButton(nextButton, false);
    toolkit::NextTouch::Clear(*this);
}

void PuzzleManager::ShowButton(const engine::Handle<engine::UiButton>& button, bool on) {
    if (engine::UiButton* b = button.Get()) b->GetObject().SetActive(on);
}

// ---- the buttons ---------------------------------------------------------------

void PuzzleManager::StartTransition(engine::Routine routine) {
    // The newest click wins. Pressing back within the first second of NextIE, for example, also
    // drops the interstitial that was still to come.
    StopRoutine(transition);
    transition = StartRoutine(std::move(routine));
}

void PuzzleManager::NextPuzzle() { StartTransition(NextIE()); }
void PuzzleManager::ReplayClick() { StartTransition(ReplayIE()); }
void PuzzleManager::BackHome() { StartTransition(BackIE()); }

engine::Routine PuzzleManager::NextIE() {
    // After the last picture comes the first again: the button is there after every win.
    const int count = PictureCount();
    // With 5 pictures, index 4 gives (4 + 1) % 5 = 0. An empty list skips the remainder, which
    // would divide by zero, and PuzzleSeleted then refuses index 0.
    curIndex = count > 0 ? (curIndex + 1) % count : 0;
    // PuzzleSeleted hides both buttons too, through HideWin, but not when it refuses the index;
    // hiding them here covers that case.
    ShowButton(replayButton, false);
    ShowButton(nextButton, false);
    PuzzleSeleted(curMode, curIndex); // the fireworks go with the old board
    if (engine::UiImage* image = loading.Get()) image->GetObject().SetActive(true);
    co_await engine::Wait(kAdDelay);
    ShellServices::ShowInterstitial(); // skipped when the run has no ad controller
    co_await engine::Wait(kCoverHold);
    // This comes at least 1 + 2 = 3 s after the click, when the 2 s cover has normally hidden the
    // image already. It counts when PuzzleSeleted opened nothing and so no cover ran.
    if (engine::UiImage* image = loading.Get()) image->GetObject().SetActive(false);
}

engine::Routine PuzzleManager::ReplayIE() {
    // Cleared before PuzzleSeleted, so nothing that runs while the new board is made still finds
    // the picture solved.
    PuzzleProgress::SetSolved(curMode, curIndex, false);
    ShowButton(replayButton, false);
    ShowButton(nextButton, false);
    PuzzleSeleted(curMode, curIndex);
    if (engine::UiImage* image = loading.Get()) image->GetObject().SetActive(true);
    co_await engine::Wait(kCoverHold);
    if (engine::UiImage* image = loading.Get()) image->GetObject().SetActive(false);
}

engine::Routine PuzzleManager::BackIE() {
    // The board left behind is not started by a cover that was still lifting.
    cover.Kill();
    if (PuzzleMainManager* grid = puzzleMainManager.Get()) grid->GetObject().SetActive(true);
    // Only the screen is hidden. The board copy stays current until the next SwapPuzzle destroys
    // it.
    SetShown(root, false);
    // Stays on until the next CoverLifted turns it off.
    SetShown(boxBlockClick, true);
    HideWin();
    if (engine::UiImage* image = loading.Get()) image->GetObject().SetActive(false);
    ShowButton(replayButton, false);
    ShowButton(nextButton, false);
    // PuzzleSeleted does not stop this routine, but a picture opened during the wait is not
    // disturbed: opened at 0.5 s, its cover lasts until 2.5 s, so at 2 s the image is already
    // active.
    co_await engine::Wait(kCoverHold);
    // Ready for the next opening; it lies on the board screen, so the grid
    // stays free to touch.
    if (engine::UiImage* image = loading.Get()) image->GetObject().SetActive(true);
}

// ---- help ------------------------------------------------------------------------

bool PuzzleManager::HelpReady() const {
    const PuzzleControllerKid* board = puzzleControllerKidCurrent.Get();
    return board && board->CanHelp() && helpLeft > 0;
}

void PuzzleManager::HelpClick() {
    PuzzleControllerKid* board = puzzleControllerKidCurrent.Get();
    // Asked before SpendHelp, so no help is used up on a board that cannot place a piece. The
    // stored count decides, not helpLeft, which may be out of date; it is read again after the
    // spending.
    if (!board || !board->CanHelp()) return;
    if (!PuzzleProgress::SpendHelp()) return;
    helpLeft = PuzzleProgress::HelpLeft();
    engine::Trace("puzzle", "help, " + std::to_string(helpLeft) + " left");
    board->HelpPlace();
    RefreshHelp();
}

void PuzzleManager::RefreshHelp() {
    engine::UiButton* button = helpButton.Get();
    if (!button) return;
    const PuzzleControllerKid* board = puzzleControllerKidCurrent.Get();
    const bool inPlay = board && board->Dealt() && !board->hasFinish;
    // Each setter below runs only on a difference, because this is called every frame. With no
    // helps left during play, the button stays visible but disabled and shows 0.
    if (button->GetObject().ActiveSelf() != inPlay) button->GetObject().SetActive(inPlay);
    if (!inPlay) return;
    const int left = helpLeft;
    const bool ready = board->CanHelp() && left > 0;
    if (button->IsInteractable() != ready) button->SetInteractable(ready);
    if (engine::UiText* text = helpText.Get()) {
        std::string shown = std::to_string(left);
        if (text->Text() != shown) text->SetText(shown);
    }
}

} // namespace com::wrenlet::mirel::puzzle

#pragma once
// PuzzleManager: the controller of "PuzzleScene". It switches between the
// picture grid and the board screen (root), keeps one board copy at a time,
// lifts the opening cover over 2 s before the pieces are dealt, and owns the
// buttons of the board screen: back to the grid, replay, next picture (which
// wraps from the last picture to the first and asks for an interstitial),
// and the help, which spends one of the stored helps to fly a loose piece
// into its place.
//
// One screen change runs at a time: a new one (or a new board) stops the
// cover, the fireworks and the button routine of the one before, so nothing
// of an old board reaches the new one.
#include <vector>

#include "games/puzzle/mode_sub.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_handle.h"

namespace engine {
class Camera;
class UiButton;
class UiImage;
class UiText;
} // namespace engine

namespace com::wrenlet::mirel::puzzle {

class PuzzleChapter;
class PuzzleControllerKid;
class PuzzleMainManager;

class PuzzleManager : public engine::Component {
    ENGINE_COMPONENT(PuzzleManager, engine::Component)
public:
    static constexpr float kCoverSeconds = 2;
    static constexpr float kWinEffectDelay = 0.3f;
    static constexpr float kFireworksDelay = 0.2f;
    static constexpr float kAdDelay = 1;
    static constexpr float kCoverHold = 2;

    static engine::Handle<PuzzleManager> instance;
    static PuzzleManager* Instance() { return instance.Get(); }

    // ---- scene data
    std::vector<engine::TemplateRef> puzzleListPB; // a board template per mode
    engine::Handle<engine::Object> root;           // the board screen
    engine::Handle<engine::UiImage> loading;       // the opening cover
    engine::Handle<engine::Object> boxBlockClick;
    std::vector<engine::Handle<engine::Object>> stackSlots;
    engine::Handle<engine::Object> stackPosition;
    engine::Handle<engine::Object> puzzleGroup;
    engine::Handle<engine::UiButton> backToMenuButton, replayButton, homeButton, nextButton;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Object> fireEffectPB;
    engine::Handle<engine::Object> winEffectPrefab;
    engine::Handle<PuzzleChapter> chapter;
    engine::Handle<PuzzleMainManager> puzzleMainManager;
    engine::Handle<engine::UiButton> helpButton;
    engine::Handle<engine::UiText> helpText; // the helps left

    // ---- run time
    int curIndex = 0;
    ModeSub curMode = ModeSub::Mode3x3;
    engine::Handle<PuzzleControllerKid> puzzleControllerKidCurrent;

    const std::vector<engine::Handle<engine::Object>>& StackSlots() const { return stackSlots; }
    engine::Object* StackPosition() const { return stackPosition.Get(); }
    engine::Camera* MainCamera() const { return mainCamera.Get(); }
    PuzzleChapter* Chapter() const { return chapter.Get(); }
    // The character of the scene's controller, if there are both.
    static PuzzleChapter* SceneChapter() { return instance ? instance->Chapter() : nullptr; }
    PuzzleMainManager* GetPuzzleMainManager() const { return puzzleMainManager.Get(); }
    PuzzleControllerKid* CurrentBoard() const { return puzzleControllerKidCurrent.Get(); }
    int PictureCount() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void PuzzleSeleted(ModeSub mode, int index);
    // These three replace the board without starting it; nothing in the
    // scene's flow calls them.
    void SwapPuzzle(ModeSub mode, int index);
    void SwapMode(ModeSub mode);
    void SwapMode_2(ModeSub mode) { SwapMode(mode); }
    void MainItemClick(int id);
    void FinishGame();
    void NextPuzzle();
    void ReplayClick();
    void BackHome();
    void HelpClick();
    // Whether a tap on the help would place a piece now.
    bool HelpReady() const;

private:
    void StartCover();
    void CoverLifted();
    void StartTransition(engine::Routine routine);
    void HideWin();
    void ShowButton(const engine::Handle<engine::UiButton>& button, bool on);
    void RefreshHelp();
    engine::Routine Fireworks();
    engine::Routine NextIE();
    engine::Routine ReplayIE();
    engine::Routine BackIE();

    engine::TweenHandle cover;
    engine::RoutineId fireworks = 0;
    engine::RoutineId transition = 0;
    bool duplicate = false;
    int helpLeft = 0; // read when a board opens and after each help
};

} // namespace com::wrenlet::mirel::puzzle

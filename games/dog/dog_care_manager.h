#pragma once
// DogCareManager: the dog dressing scene's controller. The dog stands at
// `target`; 2 s after the start the category menu slides in to
// panelRightTaget (0.5 s, InCubic) and then scrolls through its list once
// (0 to 1 in 1 s, after 0.2 s). A category button calls MainItemClick(id):
// the current category's panel toggles (slides out to x -200 in 0.5 s with
// OutQuad and hides, or slides in to x 0 with InQuad); another category
// slides the current panel out and its own in, with sound 2. A panel that
// hides is sent "ResetAnim". The dog is happy after every tap, and after
// every choice made in the panels (it is the scene's ChoiceReaction).
// An id with no panel is ignored with a log line. It marks what to touch
// next: the free choices of the panel that shows, then the categories.
//
// instance is the live controller, empty once it is destroyed.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/choice/choice_reaction.h"

// How far the child has got, as the scene's trace names it ("stage 2 panel").
enum class DogDecodeStage { Menu = 1, Panel, Choice };

class DogCareManager : public engine::Component, public ChoiceReaction {
    ENGINE_COMPONENT(DogCareManager, engine::Component)

public:
    static constexpr float kMenuSeconds = 0.5f;
    static constexpr float kScrollDelay = 0.2f;
    static constexpr float kScrollSeconds = 1;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kPanelOutX = -200;

    static engine::Handle<DogCareManager> instance;

    engine::Handle<engine::Object> mainMenu; // carries the category ScrollView (itself or a child)
    std::vector<engine::Handle<engine::Object>> panelSubMenu;
    int curMainItemID = 0;
    engine::Handle<engine::Object> MC; // the dog, with its AnimationHelper
    engine::Handle<engine::Object> target;
    engine::Handle<engine::Object> panelRightTaget;
    bool isShow = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void MainItemClick(int id);
    void PlayAnim();
    void ChoiceMade(int) override;
    void RefreshMarks();

private:
    engine::Routine StartGame();
    void SlideOut(engine::Object* panel);
    void SlideIn(engine::Object* panel);
    void ScrollThrough();
    void Reached(DogDecodeStage stage);
    DogDecodeStage reached{};
};

#pragma once
// DecoreXeMananger: the car decoration view's controller. 2 s after the view
// shows, the category menu slides to panelRightTaget (0.5 s, InCubic) and
// then sub-menu 0 slides in from x -600 (0.5 s, OutQuad). MainItemClick(id)
// switches categories: the shown sub-menu slides out to -600 (0.5 s,
// OutQuad), is sent "ResetAnim" and hides; sub-menu id shows and slides to
// 0 (0.5 s, InQuad), with sound 2. The category already shown does nothing.
//
// Exactly one sub-menu shows once the slides settle, however fast the
// presses come: a sub-menu that is shown again has its slide out (and the
// hiding at its end) stopped first, and presses before the entry is over
// are ignored. The character beside the car reacts to every choice made in
// the panels (the scene's ChoiceReaction). An id with no sub-menu is ignored
// with a log line. It marks what to touch next: the free choices of the
// shown sub-menu, then the categories.
//
// instance is the live manager, empty once it is destroyed.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/choice/choice_reaction.h"

class NVC;

class DecoreXeMananger : public engine::Component, public ChoiceReaction {
    ENGINE_COMPONENT(DecoreXeMananger, engine::Component)

public:
    static constexpr float kMenuSeconds = 0.5f;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kPanelOutX = -600;

    static engine::Handle<DecoreXeMananger> instance;

    engine::Handle<engine::Object> mainMenu;
    std::vector<engine::Handle<engine::Object>> panelSubMenu;
    engine::Handle<engine::Object> panelRightTaget;
    engine::Handle<NVC> ChapterAnim;
    int curMainItemID = 0;
    bool isShow = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void MainItemClick(int id);
    void AnimationChapter();
    void ChoiceMade(int) override { AnimationChapter(); }
    bool EntryDone() const { return entryDone; }
    void RefreshMarks();

private:
    engine::Routine StarGame();
    void ShowFirst();
    engine::Object* Panel(int id) const;
    bool entryDone = false;
    bool chosen = false;
};

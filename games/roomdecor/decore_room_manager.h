#pragma once
// DecoreRoomManager: the room decoration scene's controller. The opening:
// 3 s after the start the character (MC, with its NVC) walks to `target`
// (1 s, OutCubic), greets with its entrance voice and a wave, and 5 s after
// arriving walks on to local x 10 (2 s, OutSine), the side of the room,
// where it stays to cheer every choice. 2 s after the walk began the
// category menu slides to local x 300 (0.5 s, InCubic) and then scrolls its
// list from the bottom to the top once (0 to 1 in 1 s, after 0.2 s).
//
// A category button calls MainItemClick(id). No panel shows at the start.
// The open category's button closes its panel (slides to local x -200 in
// 0.5 s, OutQuad, then hides and sends "ResetAnim" upward from it) and a
// second press opens it again (shows, slides to x 0, InQuad), without a
// sound; another category closes the current panel and opens its own, with
// sound 2. Every slide first drops the panel's running slide, so a panel
// shows exactly while it is the open one. A press on the category whose
// panel is still sliding in is the same press again (a child's double tap)
// and is ignored. An id with no panel is ignored with a log line.
//
// The room: each panel's UIGroupItem dresses one GroupItemController of
// the room (its ObjectCall). At the start every group shows its stored
// choice; a group's "Empty" child, the faint place where it goes, shows
// while the group has nothing. When the last empty place is filled the
// room celebrates (`celebration`, the cheer, the character) and the next
// button is marked. Marks: the free choices of the open panel when its
// place is empty, the categories of the empty places, then the rest.
//
// instance is the live controller, empty once it is destroyed.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/choice/choice_reaction.h"

class GroupItemController;
class NVC;

// How far the child has got, as the scene's trace names it ("stage 4 choice").
enum class RoomDecorStage { Greeting = 1, Menu, Panel, Choice, Furnished };

class DecoreRoomManager : public engine::Component, public ChoiceReaction {
    ENGINE_COMPONENT(DecoreRoomManager, engine::Component)

public:
    static constexpr float kEnterDelay = 3;
    static constexpr float kWalkInSeconds = 1;
    static constexpr float kWalkOffDelay = 5;
    static constexpr float kWalkOffSeconds = 2;
    static constexpr float kWalkOffX = 10;
    static constexpr float kMenuDelay = 2; // after the walk began
    static constexpr float kMenuSeconds = 0.5f;
    static constexpr float kMenuX = 300;
    static constexpr float kScrollDelay = 0.2f;
    static constexpr float kScrollSeconds = 1;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kPanelOutX = -200;

    static engine::Handle<DecoreRoomManager> instance;

    engine::Handle<engine::Object> mainMenu; // carries the category ScrollView (itself or a child)
    std::vector<engine::Handle<engine::Object>> panelSubMenu;
    int curMainItemID = 0;
    engine::Handle<engine::Object> MC; // the character, with its NVC
    engine::Handle<engine::Object> target;
    bool isShow = false;
    std::vector<engine::Handle<engine::Object>> categories; // the category buttons, by index (for the marks)
    engine::Handle<engine::Object> nextButton;  // marked once the room is furnished
    engine::Handle<engine::Object> celebration; // a ParticleEmitter burst when the last place is filled

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void MainItemClick(int id);
    void ChoiceMade(int) override;

    // The room group a category's panel dresses; null when it has none.
    GroupItemController* GroupOf(int category) const;
    // The category's place in the room holds something.
    bool Filled(int category) const;
    bool Furnished() const;

private:
    engine::Routine StarGame();
    engine::Routine Greet();
    void Arrived();
    void ScrollThrough();
    void SlideOut(engine::Object* panel);
    void SlideIn(engine::Object* panel);
    void RefreshRoom();
    void RefreshMarks();
    void Reached(RoomDecorStage stage);
    NVC* Character() const;

    RoomDecorStage reached{};
    bool furnished = false; // every place held something at the last look
    double slideInStarted = -1; // when the open panel began to slide in
};

#pragma once
// MenuThayDo: the dress-up scene's wardrobe. A menu bar of category buttons
// slides in at start with the first category's bar of item buttons; a
// category button (SelectBar) parks the shown bar and slides in its own.
// One bar is shown at a time, and a second change within 0.3 s is ignored.
// The face categories (3 and 4) zoom the camera onto the face (size 1 at
// y 0.86); the others show the whole character (size 2.4 at y 0). Choices
// on the character ask for a sparkle here (InsEffect).
//
// The bars and the rectangles they move to share one parent and anchors:
// the moves are of local positions. The camera is the scene's main camera
// unless one is given; it shows the whole character from the first frame.
//
// The category button of the shown bar wears its ring: its child "Chosen"
// is shown, those of the other buttons hidden.
//
// What to touch next: a piece of the shown bar not chosen yet (and not
// behind a reward), then, once one is chosen, the next category's button
// (the children of barMenu are the category buttons, in the order of
// barSelect).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class Camera;
}

class ItemMenu;

class MenuThayDo : public engine::Component {
    ENGINE_COMPONENT(MenuThayDo, engine::Component)

public:
    static constexpr float kBlockSeconds = 0.3f; // after a bar change
    static constexpr float kEntrySeconds = 1;    // the menu and the first bar slide in
    static constexpr float kFollow = 5;          // lerp factor per second of the bar slide and the zoom
    static constexpr float kCameraYSeconds = 0.8f;
    static constexpr float kFaceSize = 1, kFaceY = 0.86f;
    static constexpr float kBodySize = 2.4f, kBodyY = 0;
    static constexpr int kFaceBarA = 3, kFaceBarB = 4;

    bool blockClick = false;
    engine::TemplateRef effect;                      // the sparkle ("EffectChonDcAoBadRoom")
    engine::Handle<engine::Object> posShowMenu;      // where the menu bar rests when shown
    engine::Handle<engine::Object> barMenu;          // the category buttons
    engine::Handle<engine::Object> posShowBar;       // where the current category bar rests
    engine::Handle<engine::Object> posHideBar;       // where hidden bars are parked
    std::vector<engine::Handle<engine::Object>> barSelect; // the category bars, by index
    engine::Handle<engine::Object> baSelect;         // the bar shown now
    engine::Handle<engine::Camera> camera;
    bool checkZom = false;
    bool MoveBar = false;
    engine::Handle<engine::Object> barmove;          // the bar sliding in

    void OnStart() override;
    void OnUpdate() override;

    void SelectBar(int id);
    // The sparkle at (x, y, 0), with the character's talk and laugh.
    void InsEffect(float x, float y);

    // The index of the shown bar (-1 before the first frame).
    int ShownBar() const;
    // A wardrobe button of a bar was used (ItemMenu tells): the next category is marked.
    void ItemChosen(ItemMenu& item);

private:
    void Zoom(float dt);
    void MarkAPiece();
    void ShowChosenTab();
    engine::Routine onClick();
    std::vector<engine::Handle<engine::Object>> chosenPieces; // buttons used so far
    float zoomTargetY = kBodyY;
    bool zoomTweenStarted = false;
};

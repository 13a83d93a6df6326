#pragma once
// PuzzleItem: one picture button of the grid, made from a template. Its
// first child is the card that rises 0.5 s into place on the button's first
// frame and each time the button is shown again (a tab change or the way
// back from a board shows every button again); a rise already running is not
// started over. A tap opens the picture's board in the button's mode and
// stores the picture as the one chosen last. doneMark, when given, shows on a
// picture solved in the button's mode.
#include "games/puzzle/mode_sub.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_handle.h"

namespace engine {
class UiImage;
}

namespace com::wrenlet::mirel::puzzle {

class PuzzleItem : public engine::Component {
    ENGINE_COMPONENT(PuzzleItem, engine::Component)
public:
    static constexpr float kEntranceSeconds = 0.5f;
    // The card starts this many design pixels below its rest place.
    static constexpr float kEntranceDrop = 40;

    engine::Handle<engine::UiImage> puzzleIcon;
    engine::Handle<engine::Object> doneMark;
    ModeSub mode = ModeSub::Mode3x3;
    int indexInTable = 0;
    bool oneTime = false;  // its first frame has run
    bool lockAnim = false; // the entrance is running

    engine::UiImage* PuzzleIcon() const { return puzzleIcon.Get(); }
    int IndexInTable() const { return indexInTable; }

    void Init(ModeSub mode, int index, const engine::Sprite& sprite);
    void ItemClick();
    void PlayEntrance();
    // Shows the done mark when the picture is stored as solved in this mode.
    void RefreshDone();

    void OnEnable() override;
    void OnStart() override;

private:
    engine::Object* Card() const;
    float restY = 0;
    bool restKnown = false;
    engine::TweenHandle entrance;
};

} // namespace com::wrenlet::mirel::puzzle

#pragma once
// PuzzleMainManager: the picture grid under its two mode tabs. On its first
// frame it makes one button per picture from puzzleItemPB and selects the
// first tab. Selecting another tab refills every button for that tab's mode
// (each rises in again); the selected tab again does nothing. One picture at
// a time is marked as the one to touch next (the idle hint shows it): the
// picture chosen last, or after it the first not yet solved in the tab's mode.
#include <vector>

#include "games/puzzle/mode_sub.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"

namespace com::wrenlet::mirel::puzzle {

class PuzzleItem;
class TabMode;

class PuzzleMainManager : public engine::Component {
    ENGINE_COMPONENT(PuzzleMainManager, engine::Component)
public:
    engine::TemplateRef puzzleItemPB;
    engine::Handle<engine::Object> puzzleItemContent;
    std::vector<engine::Handle<TabMode>> tabModes;
    std::vector<engine::Sprite> iconSprites; // the pictures, in stored-index order
    engine::Handle<TabMode> curTab;
    std::vector<engine::Handle<PuzzleItem>> puzzleItems;

    const std::vector<engine::Sprite>& IconSprites() const { return iconSprites; }

    void OnStart() override;
    void OnEnable() override;

    void TabClick(TabMode* tab);
    void FillDataTable();
    void SwampPuzzleItem();
    int GetNextIndex() const { return 0; }
    // The mode of the selected tab (3 x 3 before any tab is selected).
    ModeSub CurrentMode() const;
    // The picture marked as the next to touch, -1 when there are none.
    int SuggestedIndex() const;
    void RefreshSuggestion();

private:
    bool started = false;
};

} // namespace com::wrenlet::mirel::puzzle

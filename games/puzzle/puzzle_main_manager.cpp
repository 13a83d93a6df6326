/*
 * Builds the picture grid, switches it between modes and marks the picture to tap next. OnStart
 * creates one button per icon sprite, then selects the first tab; TabClick records the tab and
 * FillDataTable gives the same buttons the new mode instead of making new ones. The suggestion is
 * worked out from the stored progress and refreshed after a tab change and whenever the grid is
 * shown again. The flag started holds it back until the first setup is complete.
 */
#include "games/puzzle/puzzle_main_manager.h"

#include "games/puzzle/puzzle_item.h"
#include "games/puzzle/puzzle_progress.h"
#include "games/puzzle/tab_mode.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/ui_button.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::puzzle {

ENGINE_DEFINE_COMPONENT(PuzzleMainManager)
void PuzzleMainManager::Describe(engine::TypeBuilder<PuzzleMainManager>& t) {
    t.Field("puzzleItemPB", &PuzzleMainManager::puzzleItemPB)
        .Field("puzzleItemContent", &PuzzleMainManager::puzzleItemContent)
        .Field("tabModes", &PuzzleMainManager::tabModes)
        .Field("iconSprites", &PuzzleMainManager::iconSprites)
        .Operation("FillDataTable", [](PuzzleMainManager& m) { m.FillDataTable(); });
}

void PuzzleMainManager::OnStart() {
    for (auto& handle : tabModes) {
        TabMode* tab = handle.Get();
        if (!tab) continue;
        auto* button = tab->GetObject().GetComponent<engine::UiButton>();
        if (!button) {
            engine::LogWarning("PuzzleMainManager: tab " + tab->GetObject().Path() + " has no button; it cannot be chosen");
            continue;
        }
        // The click keeps a handle, not a bare pointer, so a tab that has since been destroyed is
        // ignored.
        button->OnClick.Add(engine::WeakCall(this, [tabHandle = engine::Handle<TabMode>(tab)](PuzzleMainManager& m) {
            if (tabHandle) m.TabClick(tabHandle.Get());
        }));
    }
    // The buttons have to exist before the first tab is chosen, because TabClick fills them
    // through FillDataTable.
    SwampPuzzleItem();
    if (!tabModes.empty()) TabClick(tabModes.front().Get());
    started = true;
    RefreshSuggestion();
}

void PuzzleMainManager::OnEnable() {
    // Back from a board: what was solved there may change the suggestion.
    if (started) RefreshSuggestion();
}

void PuzzleMainManager::SwampPuzzleItem() {
    puzzleItems.clear();
    engine::Object* content = puzzleItemContent.Get();
    if (!puzzleItemPB || !content) {
        engine::LogWarning("PuzzleMainManager: no picture button template or no place for the buttons; the grid stays empty");
        return;
    }
    for (size_t i = 0; i < iconSprites.size(); ++i) {
        engine::Object* copy = GetWorld()->Instantiate(*puzzleItemPB, content);
        auto* item = copy->GetComponent<PuzzleItem>();
        if (!item) {
            engine::LogWarning("PuzzleMainManager: the picture button template has no PuzzleItem");
            // The other copies would come from the same template and lack the component too, so
            // this copy is removed and the loop ends.
            GetWorld()->Destroy(copy);
            return;
        }
        copy->SetName("Picture" + std::to_string(i));
        item->Init(ModeSub::Mode3x3, int(i), iconSprites[i]);
        copy->SetActive(true);
        puzzleItems.emplace_back(item);
    }
}

void PuzzleMainManager::TabClick(TabMode* tab) {
    // A tap on the tab already open changes nothing, so the cards do not rise again.
    if (!tab || tab == curTab.Get()) return;
    for (auto& other : tabModes)
        if (TabMode* t = other.Get()) (t == tab) ? t->SelectedItem() : t->UnSelectedItem();
    curTab = tab;
    FillDataTable();
}

ModeSub PuzzleMainManager::CurrentMode() const {
    const TabMode* tab = curTab.Get();
    return tab ? tab->ModeSubItem() : ModeSub::Mode3x3;
}

void PuzzleMainManager::FillDataTable() {
    // Hiding every button first makes the later SetActive(true) a real change, which runs each
    // item's OnEnable and with it the card's rise.
    for (auto& item : puzzleItems)
        if (item) item->GetObject().SetActive(false);
    const ModeSub mode = CurrentMode();
    for (size_t i = 0; i < puzzleItems.size() && i < iconSprites.size(); ++i) {
        PuzzleItem* item = puzzleItems[i].Get();
        if (!item) continue;
        // Set up while still hidden, so the button appears with the new mode's done mark.
        item->Init(mode, int(i), iconSprites[i]);
        item->GetObject().SetActive(true);
    }
    if (started) RefreshSuggestion();
}

// Searches from the picture chosen last and wraps around. With five pictures and the last choice
// 3, the order is 3, 4, 0, 1, 2; if 3 and 4 are solved in this mode and 0 is not, the answer is 0.
// An empty grid gives -1.
int PuzzleMainManager::SuggestedIndex() const {
    const int count = int(puzzleItems.size());
    if (count == 0) return -1;
    const int last = PuzzleProgress::LastChosen(count);
    const ModeSub mode = CurrentMode();
    for (int k = 0; k < count; ++k) {
        const int i = (last + k) % count;
        if (!PuzzleProgress::IsSolved(mode, i)) return i;
    }
    return last; // every picture solved: the one chosen last
}

void PuzzleMainManager::RefreshSuggestion() {
    // Cleared before the early return, so no old mark stays when there is nothing to suggest.
    toolkit::NextTouch::Clear(*this);
    const int suggested = SuggestedIndex();
    if (suggested < 0 || size_t(suggested) >= puzzleItems.size()) return;
    if (PuzzleItem* item = puzzleItems[size_t(suggested)].Get()) toolkit::NextTouch::Tap(*this, item->GetObject());
}

} // namespace com::wrenlet::mirel::puzzle

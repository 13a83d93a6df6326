#pragma once
// ChapterUniform: the boy of the uniform mode, dressed through the colours
// of his skeleton's slots. Each piece (by item id) has slots of its own
// (SlotItem.showSlotId) and slots of the boy it covers (hideSlotId). A piece
// worn shows its slots and hides the covered ones; a piece held over its
// spot shows as a silhouette; every other piece's slots are hidden and every
// uncovered slot of the boy shows. The colours are worked out again from
// what is worn after every change, so pieces whose slots overlap never
// uncover what another worn piece covers.
#include <set>
#include <string>
#include <vector>

#include "games/character/setup_managers.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace engine {
class Skeleton;
}

// One slot of the skeleton and the colour it is given.
struct SlotColor {
    std::string slot;
    engine::Color color = engine::Color::White();
};

// Which slot settings (indexes into ChapterUniform.colorInitialize) a piece
// shows when worn and which it covers.
struct SlotItem {
    std::vector<int> showSlotId;
    std::vector<int> hideSlotId;
};

class ChapterUniform : public com::wrenlet::mirel::dance::BaseBehaviour {
    ENGINE_COMPONENT(ChapterUniform, com::wrenlet::mirel::dance::BaseBehaviour)
public:
    static constexpr float kEffectAfter = 0.1f;
    static constexpr float kEffectSeconds = 0.5f;
    static constexpr float kReactAfter = 0.2f;
    static constexpr float kReactSeconds = 1.2f;

    engine::Handle<engine::Skeleton> skeleton;
    std::vector<SlotColor> colorInitialize;
    std::string idleName = "idle";
    std::string addItemName = "add_item";
    engine::Color showColor = engine::Color::White();
    engine::Color hidenColor{1, 1, 1, 0};
    engine::Color shadowColor{0, 0, 0, 0.45f};
    std::vector<engine::Handle<engine::Object>> effectActive;
    std::vector<SlotItem> slotItems;

    void OnCreate() override { ApplySlotColors(); } // the pieces are hidden from the first frame drawn
    void OnStart() override;
    void OnUpdate() override;

    void ShowItem(int index);
    void ActiveItem(int index);
    void HideItem(int index);
    void ShowShadowItem(int index);
    void SetColorSlot(int id, engine::Color color);
    void PlayAnimation(const std::string& anim, bool loop);
    // Writes every slot setting onto the skeleton.
    void ApplySlotColors();

    bool Wears(int index) const { return worn.count(index) > 0; }

private:
    engine::Routine ShowItemIE(int index);
    bool KnownPiece(int index, const char* what) const;
    void Recolour();
    std::set<int> worn;
    int silhouette = -1;
};

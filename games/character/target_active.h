#pragma once
// TargetActive: the silhouette an item of the placing mode goes on. Its
// colour shows its state: the shadow while its item is carried, a fainter
// shadow when the item went back, a highlight while the item is over it,
// and the item's own colours once placed (final: its contact area goes off).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
class SpriteRenderer;
} // namespace engine

namespace com::wrenlet::mirel::dance {

class TargetActive : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(TargetActive, engine::Component)
public:
    // The entries of stateColor.
    enum State { kShadowShown = 0, kShadowHidden = 1, kPlaced = 2, kHighlighted = 3, kStates = 4 };

    engine::Handle<engine::SpriteRenderer> spriteActived;
    engine::Handle<engine::ContactArea> collider2d;
    int itemId = 0;
    int groupId = 0;
    std::vector<engine::Color> stateColor;
    bool hasActived = false;

    int ItemId() const { return itemId; }
    int GroupId() const { return groupId; }
    bool IsActived() const { return hasActived; }

    void OnStart() override;

    void SetActived();
    void ShowShadow() { Paint(kShadowShown); }
    void HideShadow() { Paint(kShadowHidden); }
    void ShowHighligh() { Paint(kHighlighted); }

    // A place already taken is no target for a drag.
    bool ReadyForTouch() const override { return !hasActived; }

private:
    void Paint(int state);
    // The sprite and area of its own object when the scene names none.
    void TakeOwnParts();
};

} // namespace com::wrenlet::mirel::dance

#pragma once
// HatGiongItemUI: a seed packet in the seed bar. Pressing it and sliding
// the finger out of it pulls out a seed (UIItemDrag) under the finger; the
// packet stays in the bar, so the same seed can be pulled again.
#include "games/farm/sprite_access.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::farm {

class UIItemDrag;

class HatGiongItemUI : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(HatGiongItemUI, engine::Component)
public:
    int idSeed = 0;
    engine::Handle<engine::Object> image; // the packet picture
    engine::Event<> onItemClick;
    engine::TemplateRef itemDragPB;
    engine::Handle<UIItemDrag> itemDragCreated;
    bool hasPointDown = false;

    void OnStart() override;
    void OnUpdate() override;
    void OnPointerDown(const engine::PointerEvent&) override { PointerDown(); }
    void OnPointerDrag(const engine::PointerEvent&) override { PointerMoved(); }
    void OnPointerUp(const engine::PointerEvent&) override;
    void OnPointerClick(const engine::PointerEvent&) override;

    void PointerDown();
    // The finger moved while pressed: leaving the packet pulls out a seed.
    void PointerMoved();
    void PointerLeft();
    void ItemClick();
    void SetShowSprite(bool isShow);
    SpriteRef GetSprite() const;
    int GetIdSeed() const { return idSeed; }
    void ItemClickUp() {}
    void HandleTouchEnded();
    // Not while the bar slides.
    bool ReadyForTouch() const override;

private:
    bool Inside() const;
    bool pointerInside = false;
};

} // namespace com::wrenlet::mirel::farm

#pragma once
// UIItemDrag: a seed pulled out of the seed bar. It follows the finger and,
// when the finger lifts over the selected plot's seed spot, sows that seed;
// either way it is then removed.
#include "games/farm/item_drag.h"
#include "games/farm/sprite_access.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class GieoHat;
class HatGiongItemUI;

class UIItemDrag : public engine::Component {
    ENGINE_COMPONENT(UIItemDrag, engine::Component)
public:
    MouseUpType mouseUpType = MouseUpType::Back;
    engine::Ease backEase = engine::Ease::InBack;
    bool isBack = false;
    engine::Vec3 startPositon;
    engine::Handle<engine::ContactArea> colliderActived;
    engine::Handle<engine::Object> iconRender;
    engine::Vec3 offset;
    bool isDrag = false;
    SpriteRef _sprite;
    int _idSeed = 0;
    engine::Handle<GieoHat> _itemTarget;
    engine::Handle<HatGiongItemUI> _hatGiongItemUI;
    engine::Event<> onStartDrag;
    engine::Event<> onEndDrag;

    void Init(HatGiongItemUI& packet);
    void OnStart() override;
    void OnUpdate() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;

    int GetIdSeed() const { return _idSeed; }
    SpriteRef GetSpriteIcon() const { return _sprite; }
    engine::Vec3 GetMousePosition() const;
    void Deactived();
    void DefaultActived();
    void HandleTouchEnded(engine::Vec3 position);

private:
    bool dropped = false;
};

} // namespace com::wrenlet::mirel::farm

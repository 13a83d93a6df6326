#pragma once
// BoCao: the rake. It slides in; released over the rough soil it starts the
// raking and disappears; anywhere else it glides back.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/tween/ease.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class CaoDat;
class ItemDrag;

class BoCao : public engine::Component {
    ENGINE_COMPONENT(BoCao, engine::Component)
public:
    engine::Vec3 moveFrom; // local entry start
    engine::Vec3 moveTo;   // world rest place
    engine::Handle<ItemDrag> itemDrag;
    engine::Ease ease = engine::Ease::OutSine;
    engine::Handle<engine::Object> handEffect;
    int state = 0;
    engine::Handle<CaoDat> _caoDat;

    void OnStart() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;

    void Show();
    void Hiden();
    void StarDrag();
    void EndDrag() {}
    void StopDrag();

private:
    bool subscribed = false;
};

} // namespace com::wrenlet::mirel::farm

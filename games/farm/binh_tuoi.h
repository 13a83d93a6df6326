#pragma once
// BinhTuoi: the watering can. It comes in empty; touching the pump while
// dragged fills it at once and it settles at the pump, which starts running;
// from then on, released over a plot's watering step it waters that plot,
// and every release brings it back to the pump.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "games/farm/plot_steps.h"
#include "games/farm/touched_targets.h"
#include "platform/tween/ease.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class ItemDrag;

class BinhTuoi : public engine::Component {
    ENGINE_COMPONENT(BinhTuoi, engine::Component)
public:
    engine::Handle<engine::Object> handEffect;
    engine::Handle<engine::Object> bomAnimation; // carries the pump's BomTarget
    engine::Vec3 moveFrom;                       // local entry start
    engine::Vec3 moveTo;                         // world rest place before filling
    engine::Ease ease = engine::Ease::OutQuad;
    engine::Handle<ItemDrag> itemDrag;
    engine::Vec3 bomPosition;                    // local place at the pump
    engine::Handle<engine::Object> imageRender;  // the can's sprite
    int oderBase = 0;
    int state = 0;                               // 0 empty, 1 filled
    engine::Handle<TuoiNuoc> _targetActived;

    void OnStart() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;

    void Show();
    void Hiden();
    void StartDrag();
    void EndDrag();
    void StopDrag();
    engine::Routine ActivedBomNuoc();

private:
    engine::Object* Sprite();
    TouchedTargets<TuoiNuoc> touched;
    bool subscribed = false;
    bool filling = false;
};

} // namespace com::wrenlet::mirel::farm

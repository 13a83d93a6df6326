#pragma once
// ThungRac: the farm's rubbish bin. It slides in; a tap opens it and lights
// up the rubbish; every piece dropped in fills it a little; once all of the
// rubbish is in, a tap closes it and the stage is over.
#include <vector>

#include "games/farm/item_target.h"
#include "games/farm/sprite_access.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

// The bin's lid.
enum class State { None = 0, Open = 1, Close = 2 };

class ThungRac : public ItemTarget {
    ENGINE_COMPONENT(ThungRac, ItemTarget)
public:
    // Pieces needed to fill the bin when racList is empty.
    static constexpr int kDefaultPieces = 6;

    engine::Vec3 moveFrom;
    engine::Vec3 moveTo;
    engine::TemplateRef effectPB;                        // puff with a child sprite
    engine::Handle<engine::Object> handEffect;           // tap the bin
    engine::Handle<engine::Object> handEffectPutin;      // drop it here
    engine::Handle<engine::ContactArea> boxPutin;
    std::vector<engine::Handle<engine::Object>> racList;   // the rubbish
    std::vector<engine::Handle<engine::Object>> racInList; // fill levels
    std::vector<engine::Handle<engine::Object>> hands;
    engine::Handle<engine::Object> animator;             // the lid, "Open"
    engine::Vec3 startPosition;
    int countDone = 0;
    bool oneTime = false;
    bool hasPickUpAll = false;
    State _state = State::None;
    engine::Handle<engine::Object> handActived;

    void OnEnable() override;
    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent&) override { Press(); }

    void Actived();
    void Deactived();
    void Press();
    void Open();
    void Close();
    void ActiveBox();
    void nextHand();
    void ActiveHand(bool hasActive);
    void PutInAnimation(const SpriteRef& dirtySprite);
    void Hiden();
    State stateActive() const { return _state; }
    // Pieces that fill the bin: the whole racList.
    int PiecesNeeded() const;

private:
    engine::Routine FinishStep();
    engine::Routine DoneEffect();
    engine::ContactArea* OwnBox() const;
    bool doneStarted = false;
};

} // namespace com::wrenlet::mirel::farm

#pragma once
// The tools that catch pests with their tip: the tweezers (NhipBatSau) for
// caterpillars and the net (VotBuom) for butterflies. A tool slides in,
// follows the finger (its farm drag item), takes a pest its tip touches
// while it holds none, carries it along, and drops it into its container
// when the tip touches that; lifted anywhere else, the pest goes back.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class ChildTake;
class ItemDrag;
class Pest;

class PestTool : public engine::Component {
    ENGINE_COMPONENT(PestTool, engine::Component)
public:
    static constexpr float kInSeconds = 1;
    static constexpr float kOutSeconds = 0.5f;

    engine::Vec3 moveForm, moveTo; // off-screen and on-screen places (local)
    engine::Handle<ItemDrag> itemDrag;
    engine::Handle<engine::ContactArea> dragCollder;
    engine::Handle<ChildTake> childTake; // the tip

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void Show();
    virtual void Hiden();
    void Stop();
    virtual void StartDrag() = 0;
    virtual void EndDrag() = 0;
    virtual void StopDrag() = 0;
    virtual void ChildTrigger(engine::ContactArea* other) = 0;
    Pest* Held() const;
    bool Holding() const { return Held() != nullptr; }
    engine::ContactArea* TipArea() const;

protected:
    void Subscribe();
    engine::Handle<Pest> held;

private:
    int tipSubscription = 0;
    bool subscribed = false;
};

class Sau;
class BinhSau;

class NhipBatSau : public PestTool {
    ENGINE_COMPONENT(NhipBatSau, PestTool)
public:
    engine::Handle<engine::Object> kepMo;     // open
    engine::Handle<engine::Object> kepGap;    // closed
    engine::Handle<engine::Object> kepGapTop; // closed, front part
    engine::Vec3 offset;                      // held; not read

    Sau* sauTaked() const;
    bool hasTake() const { return Holding(); }

    void StartDrag() override;
    void EndDrag() override;
    void StopDrag() override;
    void ChildTrigger(engine::ContactArea* other) override;
    void SetKepGap(bool hasTake);
    void PutIn(BinhSau& binh);
};

class Buom;
class LongBuom;

class VotBuom : public PestTool {
    ENGINE_COMPONENT(VotBuom, PestTool)
public:
    engine::Handle<engine::Object> votItem;  // the net's body, with the "IsTaken" state
    engine::Handle<engine::Object> topLayer; // the net's front; a catch draws one order below it

    Buom* itemTaken() const;
    bool hasTaken() const { return Holding(); }

    void Hiden() override;
    void StartDrag() override;
    void EndDrag() override;
    void StopDrag() override;
    void ChildTrigger(engine::ContactArea* other) override;
    void SetTaken(bool taken);
    void TakenItem(Buom& buom);
    void PutItemIn(LongBuom& longBuom);
};

} // namespace com::wrenlet::mirel::farm

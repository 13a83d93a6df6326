#pragma once
// Gio: a basket for the harvest. It takes maxStack pieces; the piece after
// that still lands in it, marks it full and moves the filling on to the
// next basket (HarvestStage). Its places are counted from the first piece
// or its first frame, whichever comes first, so a basket that was never
// shown still counts right.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class Gio : public engine::Component {
    ENGINE_COMPONENT(Gio, engine::Component)
public:
    static constexpr float kShowSeconds = 0.8f;

    engine::Vec3 moveFrom; // held; not read
    engine::Vec3 moveTo;   // where the basket stands once shown (world)
    engine::Handle<engine::Object> target; // where the produce flies to; empty: the basket itself
    int maxStack = 4;
    int count = 0;         // places left
    bool isFull = false;

    void OnStart() override { EnsureCount(); }

    void Show();
    void PutIntStack();
    bool IsFull() const { return isFull; }
    engine::Object* GetTarget() { return target ? target.Get() : &GetObject(); }

private:
    void EnsureCount();
    bool counted = false;
};

} // namespace com::wrenlet::mirel::farm

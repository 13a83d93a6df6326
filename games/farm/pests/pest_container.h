#pragma once
// The containers the pests go into: the caterpillar jar (BinhSau) and the
// butterfly cage (LongBuom). Each slides in, counts what it holds, and a
// moment after each catch tells the pest stages, which end the stage once
// the container holds the whole swarm.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class Pest;
class Sau;
class Buom;

class PestContainer : public engine::Component {
    ENGINE_COMPONENT(PestContainer, engine::Component)
public:
    static constexpr float kInSeconds = 1;
    static constexpr float kOutSeconds = 0.5f;

    engine::Vec3 moveForm, moveTo;                  // off-screen and on-screen places (local)
    engine::Handle<engine::ContactArea> collider2Ds; // where a tool's tip drops its catch
    engine::Handle<engine::Object> spriteRenderTop;  // the front; catches draw one order below it

    void Show();
    void Hiden();
    virtual int GetCount() const = 0;

protected:
    // Takes the pest in: behind the front, under this object, on an arc;
    // the stage check follows checkDelay seconds later.
    void Take(Pest& pest, float checkDelay);
    virtual void Check() = 0;

private:
    engine::Routine FinishStep(float delay);
};

class BinhSau : public PestContainer {
    ENGINE_COMPONENT(BinhSau, PestContainer)
public:
    static constexpr float kCheckDelay = 0.1f;
    std::vector<engine::Handle<Sau>> saus;

    void PutIn(Sau* sau);
    int GetCount() const override { return int(saus.size()); }

protected:
    void Check() override;
};

class LongBuom : public PestContainer {
    ENGINE_COMPONENT(LongBuom, PestContainer)
public:
    static constexpr float kCheckDelay = 0.3f;
    std::vector<engine::Handle<Buom>> buoms;

    void PutIn(Buom* buom);
    int GetCount() const override { return int(buoms.size()); }

protected:
    void Check() override;
};

} // namespace com::wrenlet::mirel::farm

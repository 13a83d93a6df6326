#pragma once
// BuNhin: the scarecrow that chases the birds. It waits, not draggable,
// until the birds have landed; then the child drags it to its spot among
// them, where it starts to wave and the birds' stage ends. Later it
// shuffles on after them.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class ItemDrag;

class BuNhin : public engine::Component {
    ENGINE_COMPONENT(BuNhin, engine::Component)
public:
    static constexpr float kStep = 0.5f;        // each shuffle to the left
    static constexpr float kStepSeconds = 0.77f;
    static constexpr int kSteps = 3;

    engine::Handle<engine::Object> skeletonAnimation; // "idle", "duoichim"
    engine::Handle<engine::ContactArea> colliderActived;
    engine::Handle<ItemDrag> itemDrag;
    engine::Handle<engine::Object> effectPos;
    engine::Handle<engine::Object> target;           // its spot among the birds
    engine::Handle<engine::Object> handEffect;       // shown while dragged
    engine::Handle<engine::Object> clickHandEffect;  // the hint inviting the drag
    engine::Handle<engine::Object> clickMoveHandEffect; // held; not used
    engine::Handle<engine::Object> soundBird;        // chirping while the birds are there
    bool activedPlay = false;
    engine::Vec3 startPos;

    void OnStart() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void OnPointerDown(const engine::PointerEvent&) override;

    void ActivedPlay();
    void PlayDuoiChim();
    void PlayAnimation(const std::string& name, bool loop);
    void MoveNext();
    void StartDrag();
    void EndDrag();
    void StopDrag();
    bool Placed() const { return placed; }

private:
    engine::Routine StartIE();
    engine::Routine MoveNextIE();
    void Puff();
    bool placed = false;
};

} // namespace com::wrenlet::mirel::farm

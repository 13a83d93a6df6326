#pragma once
// LeafRemove: a leaf over the find-and-count pictures. Pulled more than
// nearSize from where it lay while still held, it falls and fades away and,
// a moment later, tells FindManager; let go before that, it flies back.
// pullTo (optional) is where the hint shows it being pulled to.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

class ItemDrag;

class LeafRemove : public engine::Component {
    ENGINE_COMPONENT(LeafRemove, engine::Component)
public:
    static constexpr float kFallTo = -0.2f;
    static constexpr float kFallSeconds = 1;
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr float kTellAfter = 1.1f;

    engine::Handle<ItemDrag> itemDrag;
    engine::Handle<engine::SpriteRenderer> render;
    float nearSize = 0.5f;
    engine::Vec3 nearPositon;
    bool isDragging = false;
    bool isRemove = false;
    engine::Handle<engine::Object> pullTo;

    bool IsRemove() const { return isRemove; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void Remove();
    engine::Routine TellLater();
};

} // namespace com::wrenlet::mirel::dance

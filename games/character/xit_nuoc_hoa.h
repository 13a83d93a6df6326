#pragma once
// XitNuocHoa: the perfume spot. Every new touch of a tool sprays: the first
// puff shows, 3 s later the second, 3 s later a sparkle. Its area stays on,
// so each touch sprays again, several sprays at once included.
#include <vector>

#include "games/character/care_target.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace com::wrenlet::mirel::dance {

class XitNuocHoa : public engine::Component, public CareTarget {
    ENGINE_COMPONENT(XitNuocHoa, engine::Component)
public:
    static constexpr float kPuffSeconds = 3;
    static constexpr float kEffectSeconds = 5;

    engine::Handle<engine::ContactArea> collider2d;
    std::vector<engine::Handle<engine::Object>> nuocHoaAnimation;
    engine::TemplateRef effectPb;
    engine::Handle<ItemDrag> drag;

    void OnContactEnter(engine::ContactArea& other) override;
    int Reactions() const override { return sprays; }
    bool ReadyForTouch() const override { return AreaOn(collider2d.Get()); }

private:
    engine::Routine Spray();
    void Puff(size_t index);
    int sprays = 0;
};

} // namespace com::wrenlet::mirel::dance

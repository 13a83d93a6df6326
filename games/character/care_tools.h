#pragma once
// The care tools with a behaviour of their own.
// SuaRuaMat (face-wash cleanser): flies into the bar, then can be carried
// and comes back to where it landed. VoiSen (shower head): sprays while it
// is held, and stops when let go or put away. KhanMat (face towel): pops
// in and can be carried half a second later.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class ItemAnimation;
class UIAnimation;

namespace engine {
class ContactArea;
class SpriteRenderer;
} // namespace engine

namespace com::wrenlet::mirel::dance {

class ItemDrag;

class SuaRuaMat : public engine::Component {
    ENGINE_COMPONENT(SuaRuaMat, engine::Component)
public:
    static constexpr float kFlyInAfter = 0.3f;
    static constexpr float kReadyAfter = 1.2f;

    engine::Handle<ItemDrag> itemDrag;
    engine::Handle<ItemAnimation> uiAnimation;

    void OnStart() override;

private:
    engine::Routine FlyIn();
    bool landed = false;
};

class VoiSen : public engine::Component {
    ENGINE_COMPONENT(VoiSen, engine::Component)
public:
    engine::Handle<ItemDrag> itemDrag;
    engine::Handle<engine::Object> effect;

    void OnStart() override;
    // Put away while held (a face being rinsed takes it), it never hears the
    // release: the spray stops with it.
    void OnDisable() override { Spray(false); }

private:
    void Spray(bool on);
};

class KhanMat : public engine::Component {
    ENGINE_COMPONENT(KhanMat, engine::Component)
public:
    static constexpr float kReadyAfter = 0.5f;

    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::ContactArea> collider2d;
    engine::Handle<ItemDrag> itemDrag;
    engine::Handle<UIAnimation> uiAnimation;
    float maxCounter = 100;
    float deltaCounter = 0.1f;
    bool isCompleted = false;
    float counter = 0;

    void OnStart() override;
    void Actived();

private:
    engine::Routine Ready();
};

} // namespace com::wrenlet::mirel::dance

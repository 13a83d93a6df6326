#pragma once
// EffectHelper: the scene's effect spawner. Each effect is a copy of a
// template at a place, removed after 3 s (the hand stays); the pick sparkle
// also plays the pick sound. A drop that did nothing plays the soft miss
// tone instead (Miss). Callers use the static shorthands, which do nothing
// in a scene without a helper.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace com::wrenlet::mirel::farm {

class EffectHelper : public engine::Component {
    ENGINE_COMPONENT(EffectHelper, engine::Component)
public:
    static constexpr float kLifetime = 3.0f;
    // The miss tone's place in the scene's "game" sound list, after the
    // farm's own sixteen.
    static constexpr int kMissSound = 16;
    static engine::Handle<EffectHelper> m_Instace;

    engine::TemplateRef _TraiTimPB;  // hearts
    engine::TemplateRef _handAnimPB; // hand
    engine::TemplateRef _pickItemPB; // pick sparkle
    engine::TemplateRef _nhipEffect; // tweezers snap
    engine::TemplateRef _votEffect;  // net catch
    engine::TemplateRef _bunhinFx;   // scarecrow puff

    void OnCreate() override;
    void OnDestroy() override;

    engine::Object* ShowPickItemEffect(engine::Vec3 pos);
    engine::Object* ShowEffectTraiTim(engine::Vec3 pos, int layerOrder);
    engine::Object* ShowHand(engine::Object* parent, engine::Vec3 localPos);
    engine::Object* EffectGarp(engine::Vec3 pos) { return EffectByPosition(_nhipEffect, pos); }
    engine::Object* EffectBot(engine::Vec3 pos) { return EffectByPosition(_votEffect, pos); }
    engine::Object* EffectBunhin(engine::Vec3 pos) { return EffectByPosition(_bunhinFx, pos); }
    engine::Object* EffectByPosition(const engine::TemplateRef& tpl, engine::Vec3 pos);

    static EffectHelper* Instance() { return m_Instace.Get(); }
    // The pick sparkle and its sound, when the scene has a helper.
    static void Pick(engine::Vec3 pos);
    static void Hearts(engine::Vec3 pos, int layerOrder);
    // A release that did nothing: the soft miss tone, no sparkle.
    static void Miss();
};

} // namespace com::wrenlet::mirel::farm

/*
 * Spawns short-lived effects and plays the sounds that go with them. The component in the scene
 * registers itself in m_Instace, through which the static shorthands Pick and Hearts reach its
 * templates. The effect methods pass through EffectByPosition, which makes the copy and schedules
 * its removal; ShowHand makes its own copy under a parent.
 */
#include "games/farm/effect_helper.h"

#include "games/farm/farm_sound.h"
#include "games/farm/sprite_access.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace com::wrenlet::mirel::farm {

engine::Handle<EffectHelper> EffectHelper::m_Instace;

namespace {
constexpr int kPickSound = 0;
} // namespace

ENGINE_DEFINE_COMPONENT(EffectHelper)
void EffectHelper::Describe(engine::TypeBuilder<EffectHelper>& t) {
    t.Field("_TraiTimPB", &EffectHelper::_TraiTimPB)
        .Field("_handAnimPB", &EffectHelper::_handAnimPB)
        .Field("_pickItemPB", &EffectHelper::_pickItemPB)
        .Field("_nhipEffect", &EffectHelper::_nhipEffect)
        .Field("_votEffect", &EffectHelper::_votEffect)
        .Field("_bunhinFx", &EffectHelper::_bunhinFx);
}

void EffectHelper::OnCreate() { m_Instace = this; }

void EffectHelper::OnDestroy() {
    // Cleared only by its current holder, so an older helper going away does not unregister a
    // newer one that replaced it in OnCreate.
    if (m_Instace.Get() == this) m_Instace = nullptr;
}

engine::Object* EffectHelper::EffectByPosition(const engine::TemplateRef& tpl, engine::Vec3 pos) {
    // A template left unset yields null and no effect, so callers must be ready for a null result.
    if (!tpl) return nullptr;
    engine::Object* copy = GetWorld()->Instantiate(*tpl, pos);
    copy->SetActive(true);
    GetWorld()->Destroy(copy, kLifetime);
    return copy;
}

engine::Object* EffectHelper::ShowPickItemEffect(engine::Vec3 pos) {
    engine::Object* copy = EffectByPosition(_pickItemPB, pos);
    // Played whether or not a sparkle was made, so a missing template still leaves the sound.
    FarmSound::CallSoundGame(kPickSound);
    return copy;
}

engine::Object* EffectHelper::ShowEffectTraiTim(engine::Vec3 pos, int layerOrder) {
    engine::Object* copy = EffectByPosition(_TraiTimPB, pos);
    if (!copy) return nullptr;
    // The hearts may be sprites or particles: whatever draws takes the order.
    SpriteAccess::SetSortingOrder(copy, layerOrder);
    copy->SetLocalScale(1.5f);
    return copy;
}

engine::Object* EffectHelper::ShowHand(engine::Object* parent, engine::Vec3 localPos) {
    if (!_handAnimPB) return nullptr;
    // No removal is scheduled here, unlike in EffectByPosition; whoever asked for the hand has to
    // put it away.
    engine::Object* copy = GetWorld()->Instantiate(*_handAnimPB, parent);
    copy->SetLocalPosition(localPos);
    copy->SetActive(true);
    return copy;
}

void EffectHelper::Pick(engine::Vec3 pos) {
    if (EffectHelper* h = Instance()) h->ShowPickItemEffect(pos);
}

// Needs no helper in the scene, because the sound does not go through the instance.
void EffectHelper::Miss() { FarmSound::CallSoundGame(kMissSound); }

void EffectHelper::Hearts(engine::Vec3 pos, int layerOrder) {
    if (EffectHelper* h = Instance()) h->ShowEffectTraiTim(pos, layerOrder);
}

} // namespace com::wrenlet::mirel::farm

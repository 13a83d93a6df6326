/*
 * Turns rough soil into raked soil once. Actived sets started and launches ActivedIE, which closes
 * the touch area, fades in the raked picture, shows the rakes one after another and finally
 * reports to FarmManager.
 */
#include "games/farm/cao_dat.h"

#include "games/farm/effect_helper.h"
#include "games/farm/farm_manager.h"
#include "games/farm/sprite_access.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

namespace {
constexpr float kRakeShowSeconds = 4;
constexpr float kBetweenRakes = 1.2f;
} // namespace

ENGINE_DEFINE_COMPONENT(CaoDat)
void CaoDat::Describe(engine::TypeBuilder<CaoDat>& t) {
    t.Field("animatorList", &CaoDat::animatorList)
        .Field("colliderActived", &CaoDat::colliderActived)
        .Field("activedRender", &CaoDat::activedRender)
        .Operation("Init", [](CaoDat& c) { c.Init(); });
}

void CaoDat::Init() {
    if (colliderActived) colliderActived->SetEnabled(true);
}

void CaoDat::Actived() {
    if (started) return; // the soil is raked once
    started = true;
    StartRoutine(ActivedIE());
}

engine::Routine CaoDat::ActivedIE() {
    started = true;
    EffectHelper::Pick(GetObject().Position());
    if (colliderActived) colliderActived->SetEnabled(false);
    SpriteAccess::FadeTo(activedRender.Get(), 1, 5).SetEase(engine::Ease::Linear);
    co_await engine::Wait(0.5f);
    for (auto& rake : animatorList) {
        if (!rake) continue;
        rake->SetActive(true);
        // Each rake stays 4 s while the next comes after 1.2 s, so neighbours overlap. With three
        // rakes the report comes about 0.5 + 3 × 1.2 + 1 = 5.1 s after the start, just past the 5
        // s fade; an empty entry adds no wait.
        GetWorld()->Destroy(rake.Get(), kRakeShowSeconds);
        co_await engine::Wait(kBetweenRakes);
    }
    co_await engine::Wait(1);
    if (FarmManager* farm = FarmManager::Instance()) farm->CheckFinishCaoDat();
}

} // namespace com::wrenlet::mirel::farm

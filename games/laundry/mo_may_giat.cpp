/*
 * Opens the machine on one press. OnEnable() starts bathd(), which sets bam after its first wait;
 * OnPointerDown() ignores presses until then and clears bam at once, so a second press before the
 * delayed removal does nothing.
 */
#include "games/laundry/mo_may_giat.h"

#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

ENGINE_DEFINE_COMPONENT(MoMayGiat)

void MoMayGiat::Describe(engine::TypeBuilder<MoMayGiat>& t) {
    t.Field("CanhtuMo", &MoMayGiat::CanhtuMo).Field("hd", &MoMayGiat::hd).Field("effect", &MoMayGiat::effect).Field("ao", &MoMayGiat::ao);
}

void MoMayGiat::OnEnable() { StartRoutine(bathd()); }

engine::Routine MoMayGiat::bathd() {
    co_await engine::Wait(2);
    if (engine::Object* hint = hd.Get()) hint->SetActive(true);
    bam = true;
    // The door stays pressable after the hint goes, since bam is left set.
    co_await engine::Wait(2);
    if (engine::Object* hint = hd.Get()) hint->SetActive(false);
}

void MoMayGiat::OnPointerDown(const engine::PointerEvent&) {
    if (!bam) return;
    bam = false;
    chores::PlayGame(7);
    chores::Talk();
    if (engine::SpriteRenderer* sprite = laundry::SpriteOf(&GetObject())) sprite->SetEnabled(false);
    if (engine::Object* hint = hd.Get()) hint->SetActive(false);
    if (engine::Object* open = CanhtuMo.Get()) open->SetActive(true);
    chores::Spawn(effect, GetObject().Position());
    for (auto& garment : ao) chores::SetAreas(garment.Get(), true);
    laundry::Cheer();
    GetWorld()->Destroy(&GetObject(), 1);
}

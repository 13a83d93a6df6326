/*
 * Plays the opening as one routine, next(), started by OnEnable(): the character comes in, speaks,
 * goes back, and then the garments in quanao have their areas turned on. After the last wait the
 * routine destroys its own object.
 */
#include "games/laundry/nhan_vat.h"

#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(NhanVat)

void NhanVat::Describe(engine::TypeBuilder<NhanVat>& t) {
    t.Field("quanao", &NhanVat::quanao).Field("hdlay", &NhanVat::hdlay).Field("pos", &NhanVat::pos);
}

void NhanVat::OnEnable() { StartRoutine(next()); }

engine::Routine NhanVat::next() {
    engine::Object& self = GetObject();
    // Read before the first move, as the walk back needs the place the character came from.
    posStart_x = self.Position().x;
    posStart_y = self.Position().y;
    if (engine::Object* stop = pos.Get())
        engine::Tween::Move(&self, stop->Position(), 0.5f).SetEase(engine::Ease::InOutBounce);
    co_await engine::Wait(0.5f);
    chores::CharacterLine(1);
    co_await engine::Wait(1.5f);
    // The walk back keeps the tween engine's default curve (OutQuad).
    engine::Tween::Move(&self, {posStart_x, posStart_y, 0}, 0.8f);
    // The wait outlasts the 0.8 s walk by 0.2 s, so the hint comes after the character is back.
    co_await engine::Wait(1);
    if (engine::Object* hint = hdlay.Get()) hint->SetActive(true);
    for (auto& garment : quanao) chores::SetAreas(garment.Get(), true);
    co_await engine::Wait(2);
    if (engine::Object* hint = hdlay.Get()) GetWorld()->Destroy(hint);
    GetWorld()->Destroy(&self);
}

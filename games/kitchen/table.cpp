/*
 * Plays a table-wiping scene as one coroutine that runs on the cloth itself. OnEnable starts tiep
 * the first time, and the ran flag makes later enables do nothing. tiep then steps through
 * movement, reaction, sound and removal with Wait calls in between, so those pauses must be kept
 * in step with the one-second tweens.
 */
#include "games/kitchen/table.h"

#include "games/chores/chores_steps.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(BeraLauBanBep)

void BeraLauBanBep::Describe(engine::TypeBuilder<BeraLauBanBep>& t) {
    t.Field("be", &BeraLauBanBep::be).Field("khanto", &BeraLauBanBep::khanto).Field("parrr", &BeraLauBanBep::parrr);
}

void BeraLauBanBep::OnEnable() {
    if (ran) return;
    ran = true;
    StartRoutine(tiep());
}

engine::Routine BeraLauBanBep::tiep() {
    engine::Object* cloth = &GetObject();
    co_await engine::Wait(2);
    if (be) engine::Tween::Move(be.Get(), {2.8f, -0.92f, 0}, 1).SetEase(engine::Ease::OutQuart);
    co_await engine::Wait(1.2f);
    chores::CharacterReacts(be.Get());
    chores::Talk();
    co_await engine::Wait(1.5f);
    chores::PlayGame(2);
    if (khanto) engine::Tween::Move(cloth, khanto->Position(), 1).SetEase(engine::Ease::OutQuart);
    engine::Tween::LocalRotate(cloth, 720, 1).SetEase(engine::Ease::OutQuart);
    co_await engine::Wait(1);
    if (auto* sprite = cloth->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    chores::Show(khanto, true);
    co_await engine::Wait(0.5f);
    if (be) engine::Tween::Move(be.Get(), {6.0f, -0.92f, 0}, 1).SetEase(engine::Ease::OutQuart);
    co_await engine::Wait(1);
    // The cloth is a child of be, so it is detached before be is destroyed.
    cloth->SetParent(nullptr);
    chores::DestroyIfSet(parrr);
    chores::DestroyIfSet(be);
}

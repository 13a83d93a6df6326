/*
 * Handles the press that closes a door and passes the turn to the next tool. OnStart schedules a
 * delayed hint; OnPointerDown does the visible closing at once and leaves the rest to nextLater.
 * The object's areas decide whether a press counts, so switching them off there makes a second
 * press do nothing.
 */
#include "games/laundry/dong_may_giat.h"

#include "games/laundry/do_nuoc_giat.h"
#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

ENGINE_DEFINE_COMPONENT(dongmaygiat)

void dongmaygiat::Describe(engine::TypeBuilder<dongmaygiat>& t) {
    t.Field("canhtudong", &dongmaygiat::canhtudong)
        .Field("hd", &dongmaygiat::hd)
        .Field("botgiat", &dongmaygiat::botgiat)
        .Field("effect", &dongmaygiat::effect);
}

void dongmaygiat::OnStart() { StartRoutine(batHD()); }

engine::Routine dongmaygiat::batHD() {
    co_await engine::Wait(1);
    // A press within the first second sets closed, which keeps the late hint hidden.
    if (engine::Object* hint = hd.Get(); hint && !closed) hint->SetActive(true);
}

void dongmaygiat::OnPointerDown(const engine::PointerEvent&) {
    if (!chores::AreasOn(GetObject())) return;
    if (engine::Object* hint = hd.Get()) GetWorld()->Destroy(hint);
    closed = true;
    chores::Talk();
    chores::PlayGame(7);
    engine::Object* door = canhtudong.Get();
    chores::Spawn(effect, door ? door->Position() : GetObject().Position());
    if (door) door->SetActive(true);
    chores::SetAreas(&GetObject(), false);
    // Only the sprite is hidden, because the object must live another second to run nextLater.
    if (engine::SpriteRenderer* sprite = laundry::SpriteOf(&GetObject())) sprite->SetEnabled(false);
    laundry::Cheer();
    StartRoutine(nextLater());
}

engine::Routine dongmaygiat::nextLater() {
    co_await engine::Wait(1);
    next();
}

void dongmaygiat::next() {
    if (engine::Object* bottle = botgiat.Get())
        if (DoNuocGiat* pour = bottle->GetComponent<DoNuocGiat>()) pour->SetEnabled(true);
    GetWorld()->Destroy(&GetObject());
}

/*
 * Runs the wash button as two presses told apart by bat. The first starts the loop sound and the
 * drum and leaves tatMay() to wait out the run and set bat; the second stops the sound, cheers and
 * lets chuyen() bring the next stage. The button's areas act as the lock: each accepted press
 * turns them off, and hdbat() or tatMay() turns them on.
 */
#include "games/laundry/on_giat.h"

#include "games/laundry/buong_giat.h"
#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "platform/audio/audio_player.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"

ENGINE_DEFINE_COMPONENT(OnGiat)

void OnGiat::Describe(engine::TypeBuilder<OnGiat>& t) {
    t.Field("Imgtat", &OnGiat::Imgtat)
        .Field("ImgBat", &OnGiat::ImgBat)
        .Field("buonggiat", &OnGiat::buonggiat)
        .Field("hd", &OnGiat::hd)
        .Field("chuyenman", &OnGiat::chuyenman)
        .Field("effect", &OnGiat::effect);
}

void OnGiat::OnStart() {
    // Awake now: no longer greyed.
    if (engine::SpriteRenderer* sprite = laundry::SpriteOf(&GetObject())) sprite->color = engine::Color::White();
    StartRoutine(hdbat());
}

engine::Routine OnGiat::hdbat() {
    co_await engine::Wait(1.5f);
    if (engine::Object* hint = hd.Get()) hint->SetActive(true);
    chores::SetAreas(&GetObject(), true);
}

void OnGiat::Spin() {
    // Called by both presses; a missing drum or BuongGiat is passed over.
    if (engine::Object* drum = buonggiat.Get())
        if (BuongGiat* b = drum->GetComponent<BuongGiat>()) b->giat();
}

void OnGiat::OnPointerDown(const engine::PointerEvent&) {
    if (!chores::AreasOn(GetObject())) return;
    if (engine::Object* hint = hd.Get()) hint->SetActive(false);
    auto* loop = GetObject().GetComponent<engine::AudioPlayer>();
    engine::SpriteRenderer* sprite = laundry::SpriteOf(&GetObject());
    chores::SetAreas(&GetObject(), false);
    if (!bat) {
        if (loop) loop->SetEnabled(true);
        chores::PlayGame(5);
        chores::Talk();
        if (sprite) sprite->SetSprite(Imgtat);
        Spin();
        StartRoutine(tatMay());
    } else {
        finished = true;
        if (loop) loop->SetEnabled(false);
        chores::PlayGame(0);
        chores::Talk();
        if (sprite) sprite->SetSprite(ImgBat);
        Spin();
        engine::Object* drum = buonggiat.Get();
        // Without a drum the effect appears at the button.
        chores::Spawn(effect, drum ? drum->Position() : GetObject().Position());
        laundry::Cheer();
        // No routine turns the areas on again after this press, so the button takes no third one.
        StartRoutine(chuyen());
    }
}

engine::Routine OnGiat::tatMay() {
    co_await engine::Wait(kRunSeconds);
    // Set before the areas come on, so the next accepted press takes the stopping branch.
    bat = true;
    chores::PlayGame(6);
    if (engine::Object* hint = hd.Get()) hint->SetActive(true);
    chores::SetAreas(&GetObject(), true);
}

engine::Routine OnGiat::chuyen() {
    co_await engine::Wait(1);
    if (engine::Object* next = chuyenman.Get()) next->SetActive(true);
}

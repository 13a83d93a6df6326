/*
 * Wraps the engine and sound calls that the chores stages share, with the null checks kept here
 * instead of in each stage. The sound calls look up the controller every time and stay silent when
 * there is none. The switching helpers work on the components of the given object itself. Leaving
 * a scene takes two calls: SetNextScene() stores the name, then ShowLoading() brings up the
 * overlay that opens it.
 */
#include "games/chores/chores_steps.h"

#include "games/dressup/nvc.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "shell/con_troller_sound.h"
#include "shell/loading.h"

namespace chores {

void PlayGame(int index) {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(index);
}

void Talk() {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVat();
}

void CharacterLine(int which) {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVatRa(which);
}

void Show(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

void DestroyIfSet(const engine::Handle<engine::Object>& o) {
    // An object that belongs to no world is left alone, as there is nothing to destroy it through.
    if (engine::Object* obj = o.Get(); obj && obj->GetWorld()) obj->GetWorld()->Destroy(obj);
}

void SetAreas(engine::Object* o, bool on) {
    if (!o) return;
    for (auto* area : o->GetComponents<engine::ContactArea>()) area->SetEnabled(on);
}

// One enabled area is enough; an object without areas counts as off.
bool AreasOn(const engine::Object& o) {
    for (auto* area : o.GetComponents<engine::ContactArea>())
        if (area->Enabled()) return true;
    return false;
}

void SetAnimator(engine::Object* o, bool on) {
    if (!o) return;
    for (auto* a : o->GetComponents<engine::Animator>()) a->SetEnabled(on);
}

void SetAudio(engine::Object* o, bool on) {
    if (!o) return;
    for (auto* a : o->GetComponents<engine::AudioPlayer>()) a->SetEnabled(on);
}

engine::Object* Spawn(const engine::TemplateRef& effect, engine::Vec3 where) {
    if (!effect) return nullptr;
    engine::Object* fx = engine::World::Current().Instantiate(*effect, where);
    // Makes the copy visible even when the template itself is kept inactive.
    if (fx) fx->SetActive(true);
    return fx;
}

void CharacterReacts(engine::Object* character) {
    if (!character) return;
    if (NVC* nvc = character->GetComponent<NVC>()) nvc->RandomAnim();
}

// The name is shared by all callers, so the last one written before the overlay reads it decides.
void SetNextScene(const std::string& scene) { Loading::nameLv = scene; }

void ShowLoading(engine::Object* overlay, engine::Object* background) {
    if (overlay) overlay->SetActive(true);
    if (background) background->SetActive(false);
}

} // namespace chores

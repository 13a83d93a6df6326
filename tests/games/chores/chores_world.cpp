/*
 * Sets up the world that the chores tests stand on: one scene with a sound controller, its three
 * players and named silent clips, plus makers for plain objects and for objects with a box area.
 */
#include "tests/games/chores/chores_world.h"

#include "platform/audio/audio_player.h"
#include "shell/con_troller_sound.h"

namespace chorestest {

ChoresWorld::ChoresWorld() {
    // The members exist before this body runs, world first, because sounds and finger are built
    // from it.
    world.MakeCurrent();
    world.CreateScene("chores");
    engine::Object* o = world.CreateObject("Sound");
    auto* sound = o->AddComponent<ConTrollerSound>();
    sound->loa1 = world.CreateObject("Loa1", o)->AddComponent<engine::AudioPlayer>();
    sound->loa2 = world.CreateObject("Loa2", o)->AddComponent<engine::AudioPlayer>();
    sound->loa3 = world.CreateObject("Loa3", o)->AddComponent<engine::AudioPlayer>();
    sound->game = {"g0", "g1", "g2", "g3", "g4", "g5"};
    sound->noi = {"talk"};
    sound->cuoi = {"laugh"};
    sound->beradau = {"hello"};
    sound->berasau = {"bye"};
    // The same ten names as in the controller's lists above; keep the two in step.
    sounds.AddSilentClips({"g0", "g1", "g2", "g3", "g4", "g5", "talk", "laugh", "hello", "bye"});
}

ChoresWorld::~ChoresWorld() = default;

engine::Object* ChoresWorld::Make(const std::string& name, engine::Object* parent, bool active) {
    engine::Object* o = world.CreateObject(name, parent);
    o->SetActive(active);
    return o;
}

engine::Object* ChoresWorld::WithArea(const std::string& name, engine::Vec3 at, bool areaOn, engine::Object* parent) {
    engine::Object* o = world.CreateObject(name, parent);
    o->SetPosition(at);
    o->AddComponent<engine::BoxArea>()->SetEnabled(areaOn);
    return o;
}

} // namespace chorestest

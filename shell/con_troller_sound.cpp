/*
 * Plays a scene's clips on three audio players. The public calls choose a player and a list,
 * PlayIndex() or PlayRandom() picks the clip, and PlayOn() sets and starts it. Calls that share a
 * player replace each other's sound, while calls on different players overlap, so the choice of
 * player decides what can be heard together.
 */
#include "shell/con_troller_sound.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(ConTrollerSound)

engine::Handle<ConTrollerSound> ConTrollerSound::sound;

void ConTrollerSound::Describe(engine::TypeBuilder<ConTrollerSound>& t) {
    t.Field("loa1", &ConTrollerSound::loa1)
        .Field("loa2", &ConTrollerSound::loa2)
        .Field("loa3", &ConTrollerSound::loa3)
        .Field("game", &ConTrollerSound::game)
        .Field("cuoi", &ConTrollerSound::cuoi)
        .Field("noi", &ConTrollerSound::noi)
        .Field("beradau", &ConTrollerSound::beradau)
        .Field("berasau", &ConTrollerSound::berasau)
        .Field("dogGame", &ConTrollerSound::dogGame)
        .Field("dog", &ConTrollerSound::dog)
        .Operation("callSoundGame", [](ConTrollerSound& s, int id) { s.callSoundGame(id); })
        .Operation("PlaySoundUI", [](ConTrollerSound& s, int id) { s.PlaySoundUI(id); })
        .Operation("PlaySoundLongTime", [](ConTrollerSound& s, int id) { s.PlaySoundLongTime(id); })
        .Operation("callSoundNhanVat", [](ConTrollerSound& s) { s.callSoundNhanVat(); })
        .Operation("callSoundNhanVatSingle", [](ConTrollerSound& s) { s.callSoundNhanVatSingle(); })
        .Operation("HuManCuoiRand", [](ConTrollerSound& s) { s.HuManCuoiRand(); })
        .Operation("callSoundNhanVatRa", [](ConTrollerSound& s, int id) { s.callSoundNhanVatRa(id); })
        .Operation("soundDogCare", [](ConTrollerSound& s, int id) { s.soundDogCare(id); })
        .Operation("soundDog", [](ConTrollerSound& s, int id) { s.soundDog(id); })
        .Operation("XucPhan", [](ConTrollerSound& s) { s.XucPhan(); });
}

// The newest controller takes the handle over without a check, so callers fetch it through Sound()
// when they need it and test for null.
void ConTrollerSound::OnCreate() { sound = this; }

void ConTrollerSound::PlayOn(const engine::Handle<engine::AudioPlayer>& player, const std::string& clip) {
    engine::AudioPlayer* p = player.Get();
    // An unset player or an empty clip name returns before the player is touched, so whatever it
    // is playing goes on.
    if (!p || clip.empty()) return;
    p->clip = clip;
    p->Play();
}

void ConTrollerSound::PlayIndex(const engine::Handle<engine::AudioPlayer>& player,
                                const std::vector<std::string>& clips, int id, const char* list) {
    // With 4 clips, ids 0 to 3 are valid. Ids 4 and -1 are logged and dropped here, before the
    // cast to size_t below, which would turn -1 into a huge index.
    if (id < 0 || id >= int(clips.size())) {
        // Callers pass indexes of their scene's list; one outside it is a
        // scene-data slip, heard as silence.
        engine::LogWarning(std::string("ConTrollerSound: no clip ") + std::to_string(id) + " in " + list);
        return;
    }
    PlayOn(player, clips[size_t(id)]);
}

void ConTrollerSound::PlayRandom(const engine::Handle<engine::AudioPlayer>& player,
                                 const std::vector<std::string>& clips) {
    // Must come before the draw: an empty list has no index to pick.
    if (clips.empty()) return;
    PlayOn(player, clips[size_t(engine::Rng().Range(0, int(clips.size())))]);
}

void ConTrollerSound::callSoundGame(int id) { PlayIndex(loa1, game, id, "game"); }

// Uses the same list as callSoundGame() but plays on loa2, so an effect on loa1 keeps sounding. An
// id outside the list is skipped without a log line.
void ConTrollerSound::PlaySoundUI(int id) {
    if (id >= 0 && id < int(game.size())) PlayOn(loa2, game[size_t(id)]);
}

// Layers up to three sounds: talk on loa2 and the effect on loa1 start together, and a laugh on
// loa3 follows 1 s later.
void ConTrollerSound::PlaySoundLongTime(int id) {
    callSoundNhanVat();
    if (id >= 0 && id < int(game.size())) PlayOn(loa1, game[size_t(id)]);
}

void ConTrollerSound::callSoundNhanVat() {
    PlayRandom(loa2, noi);
    // The laugh does not depend on the talk: it is started even when noi is empty, and it comes
    // after 1 s even if the talk clip is still playing, since it has its own player.
    StartRoutine(HuManCuoi());
}

void ConTrollerSound::callSoundNhanVatSingle() { PlayRandom(loa2, noi); }

void ConTrollerSound::HuManCuoiRand() { PlayRandom(loa3, cuoi); }

engine::Routine ConTrollerSound::HuManCuoi() {
    co_await engine::Wait(1.0f);
    PlayRandom(loa3, cuoi);
}

// An entrance is drawn at random from a list, while an exit has a single clip. Other ids do
// nothing.
void ConTrollerSound::callSoundNhanVatRa(int id) {
    if (id == 1) PlayRandom(loa2, beradau);
    else if (id == 2) PlayOn(loa2, berasau);
}

// Shares loa1 with callSoundGame(), so each cuts off the other; soundDog() shares loa2 with the
// talk clips in the same way.
void ConTrollerSound::soundDogCare(int id) { PlayIndex(loa1, dogGame, id, "dogGame"); }
void ConTrollerSound::soundDog(int id) { PlayIndex(loa2, dog, id, "dog"); }

#pragma once
// ConTrollerSound: the scene's sound controller, reached through
// ConTrollerSound::Sound(). It owns three players (loa1 effects, loa2 voice
// and interface, loa3 laughter) and the scene's clip lists; callers ask for a
// clip by list and index, and which clip sits at which index is scene data.
// Playing a clip on a player cuts off what that player was playing; nothing
// loops. An index outside its list, or a random pick from an empty list,
// plays nothing.
#include <string>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class ConTrollerSound : public engine::Component {
    ENGINE_COMPONENT(ConTrollerSound, engine::Component)

public:
    // The controller of the scene opened last; empty once its scene is gone.
    static engine::Handle<ConTrollerSound> sound;
    static ConTrollerSound* Sound() { return sound.Get(); }

    engine::Handle<engine::AudioPlayer> loa1; // effects: game, dogGame
    engine::Handle<engine::AudioPlayer> loa2; // voice and interface
    engine::Handle<engine::AudioPlayer> loa3; // laughter
    std::vector<std::string> game;     // effect clips by index
    std::vector<std::string> cuoi;     // laughs
    std::vector<std::string> noi;      // talk
    std::vector<std::string> beradau;  // a character's entrance
    std::string berasau;               // a character's exit
    std::vector<std::string> dogGame;  // dog-scene effects
    std::vector<std::string> dog;      // dog voice

    void OnCreate() override;

    void callSoundGame(int id);
    void PlaySoundUI(int id);
    void PlaySoundLongTime(int id);
    void callSoundNhanVat();       // talk, then a laugh 1 s later
    void callSoundNhanVatSingle(); // talk only
    void HuManCuoiRand();
    engine::Routine HuManCuoi();
    void callSoundNhanVatRa(int id); // 1: entrance, 2: exit
    void soundDogCare(int id);
    void soundDog(int id);
    void XucPhan() {}

    // Sets the player's clip and starts it, cutting off what it played.
    static void PlayOn(const engine::Handle<engine::AudioPlayer>& player, const std::string& clip);

private:
    static void PlayIndex(const engine::Handle<engine::AudioPlayer>& player, const std::vector<std::string>& clips,
                          int id, const char* list);
    static void PlayRandom(const engine::Handle<engine::AudioPlayer>& player, const std::vector<std::string>& clips);
};

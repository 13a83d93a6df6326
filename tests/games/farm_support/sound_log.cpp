#include "tests/games/farm_support/sound_log.h"

#include <algorithm>

#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_backend.h"
#include "platform/core/trace.h"
#include "shell/con_troller_sound.h"

namespace farm2test {

namespace {
constexpr int kGameSounds = 17; // the farm's sixteen and the miss tone
} // namespace

SoundLog::SoundLog(engine::World& w) : world(w) {
    auto* audio = world.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingBackend>()));
    auto clip = [&](const std::string& name) { audio->Clips().Add(engine::MakePcmClip(name, 8000, std::vector<float>(400, 0))); };
    sink = engine::AddTraceSink([this](std::string_view kind, std::string_view text) {
        if (kind != "sound") return;
        // "game3 on Sound/Loa1": the clip and the player's name
        const std::string line(text);
        const size_t on = line.find(" on ");
        const size_t slash = line.rfind('/');
        std::string player = slash == std::string::npos ? line.substr(on + 4) : line.substr(slash + 1);
        player = player.substr(0, player.find(' '));
        sounds.push_back(line.substr(0, on) + "@" + player);
        times.push_back(world.Time().time);
    });
    engine::Object* soundObj = world.CreateObject("Sound");
    auto* sound = soundObj->AddComponent<ConTrollerSound>();
    for (const char* name : {"Loa1", "Loa2", "Loa3"}) {
        auto* player = world.CreateObject(name, soundObj)->AddComponent<engine::AudioPlayer>();
        (name[3] == '1' ? sound->loa1 : name[3] == '2' ? sound->loa2 : sound->loa3) = player;
    }
    for (int i = 0; i < kGameSounds; ++i) {
        sound->game.push_back("game" + std::to_string(i));
        clip(sound->game.back());
    }
    sound->noi = {"talk"};
    sound->cuoi = {"laugh"};
    for (const char* c : {"talk", "laugh", "yay"}) clip(c);
}

SoundLog::~SoundLog() { engine::RemoveTraceSink(sink); }

void SoundLog::NameByIndex(ConTrollerSound& sound) const {
    sound.game.clear();
    for (int i = 0; i < kGameSounds; ++i) sound.game.push_back("game" + std::to_string(i));
    sound.noi = {"talk"};
    sound.cuoi = {"laugh"};
}

void SoundLog::Know(const std::vector<std::string>& clips) {
    auto* audio = world.GetSystem<engine::AudioSystem>();
    for (const std::string& name : clips)
        if (!audio->Clips().Find(name)) audio->Clips().Add(engine::MakePcmClip(name, 8000, std::vector<float>(400, 0)));
}

int SoundLog::Count(const std::string& sound) const { return int(std::count(sounds.begin(), sounds.end(), sound)); }

double SoundLog::FirstAt(const std::string& sound, double after) const {
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i] == sound && times[i] > after) return times[i];
    return -1;
}

} // namespace farm2test

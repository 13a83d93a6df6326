#pragma once
// A dog scene loaded from the repository's content (testsupport::LabelScenes),
// on the services' test world: preferences on a data folder of their own (a
// relaunch keeps them) and the ad stand-in; every clip started is recorded,
// the game's stage trace noted, and a finger works the one pointer. Other
// games with the same needs (the room decoration) load their own label and
// note their own trace kind.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/services/controllers/services_world.h"
#include "tests/support/finger.h"
#include "tests/support/game_scene.h"
#include "tests/support/sound_recorder.h"

namespace dogtest {

inline bool Near(engine::Vec2 a, engine::Vec2 b, float eps = 0.02f) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps;
}

class DogScene : public ::testing::Test {
protected:
    servicestest::ServicesWorld services;
    engine::LogCapture logs;
    std::vector<std::string> dogTrace; // the game's own trace lines ("stage 3 done")
    std::vector<double> dogTraceTimes;

    DogScene() : DogScene("dog", "dog") {}
    DogScene(std::string label, std::string traceKind);
    ~DogScene() override;

    engine::World& World() { return *services.world; }
    // Loads the scene into the world (replacing what was open).
    bool Load(const std::string& scene);
    // Ends the run as a kill would and starts a new one on the same data
    // (nothing loaded yet; files put before are gone).
    void Relaunch();
    std::string Problems() const { return scenes ? scenes->Problems() : ""; }
    // The dog's files as the scene reads them (Put replaces one).
    testsupport::LabelContent& Files() { return Scenes().files; }

    engine::Object* Find(const std::string& path) const { return services.world->FindIncludingInactive(path); }
    template <class T> T* Get(const std::string& path) const {
        engine::Object* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Where a finger goes to touch the object (an interface object at the
    // middle of its rectangle as drawn).
    engine::Vec2 At(const std::string& path) const;

    void Run(float seconds) { services.RunFor(seconds); }
    void Frames(int n) { services.Frames(n); }
    bool RunUntil(const std::function<bool()>& cond, float seconds = 10) { return services.RunUntil(cond, seconds); }
    double Now() const { return services.Now(); }
    int Count(const std::string& sound) const { return sounds->Count(sound); }
    bool Traced(const std::string& line) const { return TracedAt(line) >= 0; }
    // Game time of the first such trace line; -1 when there is none.
    double TracedAt(const std::string& line) const;

    // The finger goes down on `from`, then jumps (one frame each, so nothing
    // on the way is touched) to every place in turn, resting `rest` seconds
    // on each, and comes up.
    void Rub(const std::string& from, const std::vector<std::string>& places, float rest = 0.1f);

    std::unique_ptr<testsupport::Finger> finger;

private:
    testsupport::LabelScenes& Scenes();
    std::unique_ptr<testsupport::SoundRecorder> sounds;
    std::unique_ptr<testsupport::LabelScenes> scenes;
    std::string label;
    int traceSink = 0;
};

} // namespace dogtest

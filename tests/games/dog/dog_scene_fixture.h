#pragma once
// A dog scene loaded from the repository's content (the dog's files over the
// shared and the menus' ones, as the content system serves them), with every
// component type registered, a recording audio backend whose clips are noted
// from the trace, the preferences and ad stand-ins of the services' test world
// (a relaunch keeps the data folder), and a finger on the one pointer.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/file_source.h"
#include "platform/core/log.h"
#include "platform/core/memory_source.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"
#include "tests/services/controllers/services_world.h"
#include "tests/support/finger.h"

class RemoteContent;

namespace dogtest {

inline bool Near(engine::Vec2 a, engine::Vec2 b, float eps = 0.02f) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps;
}

class DogContent : public engine::FileSource {
public:
    DogContent();
    bool Read(const std::string& path, std::string& bytes, std::string& error) const override;
    bool Exists(const std::string& path) const override;
    // Replaces a file's bytes (broken-data tests).
    void Put(const std::string& path, std::string bytes) { replaced.Put(path, std::move(bytes)); }

private:
    engine::FolderSource dog, common, menus;
    engine::MemorySource replaced;
};

class DogScene : public ::testing::Test {
protected:
    servicestest::ServicesWorld services;
    engine::LogCapture logs;
    DogContent files;
    std::unique_ptr<testsupport::Finger> finger;
    // "clip@player" for every clip started ("dog_comb@Loa1"), with its game time.
    std::vector<std::string> sounds;
    std::vector<double> soundTimes;
    std::vector<std::string> dogTrace; // the game's own trace lines ("stage 3 done")
    std::vector<double> dogTraceTimes;

    DogScene();
    ~DogScene() override;

    engine::World& World() { return *services.world; }
    // Loads the scene into a fresh world of the same run (replacing what was open).
    bool Load(const std::string& scene);
    // Ends the run as a kill would and loads the scene again on the same data.
    bool Relaunch(const std::string& scene);
    std::string Problems() const;

    engine::Object* Find(const std::string& path) const;
    template <class T> T* Get(const std::string& path) const {
        engine::Object* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::Vec2 At(const std::string& path) const;

    void Run(float seconds) { services.RunFor(seconds); }
    void Frames(int n) { services.Frames(n); }
    bool RunUntil(const std::function<bool()>& cond, float seconds = 10) { return services.RunUntil(cond, seconds); }
    double Now() const { return services.Now(); }
    int Count(const std::string& sound) const;
    bool Traced(const std::string& line) const;
    // Game time of the first such trace line; -1 when there is none.
    double TracedAt(const std::string& line) const;

    // The finger goes down on `from`, then jumps (one frame each, so nothing
    // on the way is touched) to every place in turn, resting `rest` seconds
    // on each, and comes up.
    void Rub(const std::string& from, const std::vector<std::string>& places, float rest = 0.1f);

private:
    void Prepare();
    std::unique_ptr<RemoteContent> content;
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::SceneFileLoader> loader;
    int traceSink = 0;
};

} // namespace dogtest

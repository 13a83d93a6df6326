#pragma once
// A small world for the shell's tests: scenes built in code by name, sound
// recorded, preferences in memory, the shell's run state reset, and a
// scripted remote content system.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/recording_backend.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/remote_content.h"

namespace shelltest {

// Builds scenes from code: name -> builder.
class CodeScenes : public engine::SceneLoader {
public:
    std::map<std::string, std::function<void(engine::World&)>> builders;
    bool HasScene(const std::string& n) const override { return builders.count(n) > 0; }
    bool BuildScene(const std::string& n, engine::Scene& s, std::string& error) override;
};

// Remote content whose answers the test writes. Labels not in `sizes`
// answer 0 (present) and their downloads succeed at once; any other
// download is driven by the test through its fields.
class ScriptedContent : public RemoteContent {
public:
    struct Size : SizeAnswer {
        bool done = false, ok = true;
        long long bytes = 0;
        bool IsDone() const override { return done; }
        bool Ok() const override { return ok; }
        long long Bytes() const override { return bytes; }
    };
    struct Fetch : Download {
        engine::DownloadStatus status = engine::DownloadStatus::InProgress;
        float fraction = 0;
        int releases = 0;
        engine::DownloadStatus Status() const override { return status; }
        float PercentComplete() const override { return fraction; }
        void Release() override { ++releases; }
    };

    std::map<std::string, long long> sizes;   // bytes still to download, by address
    std::map<std::string, bool> failingSizes; // the size query fails
    bool answerAtOnce = true;                  // else the test sets done on `queries`
    std::vector<std::shared_ptr<Size>> queries;
    std::vector<std::shared_ptr<Fetch>> downloads;
    std::vector<std::string> downloadAddresses;
    std::vector<std::string> sceneLoads;
    std::map<std::string, bool> missingScenes; // LoadScene fails for these

    std::shared_ptr<SizeAnswer> GetDownloadSize(const std::string& address) override;
    std::shared_ptr<Download> DownloadDependencies(const std::string& address) override;
    std::shared_ptr<engine::SceneLoadOp> LoadScene(engine::World& world, const std::string& scene,
                                                   engine::LoadMode mode) override;
    bool HasScene(const std::string& scene) const override;

    const engine::FileSource* Files() const override { return files; }

    engine::SceneLoader* loader = nullptr;
    const engine::FileSource* files = nullptr; // content files (sound lists)
};

class ShellWorld {
public:
    ShellWorld();
    ~ShellWorld();

    engine::World world;
    CodeScenes scenes;
    ScriptedContent content;
    engine::RecordingBackend* sound = nullptr;

    static constexpr float kFrame = 1.0f / 60.0f;
    void Frames(int n);
    // Runs frames until at least `seconds` of game time have passed.
    void RunFor(float seconds);
    // Runs frames until pred holds; false after maxSeconds.
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = 10);
    double Now() const { return world.Time().time; }
    std::string ActiveScene() const;
    // Clip names started, in order (optionally only those on a player path).
    std::vector<std::string> Started(const std::string& playerPath = "") const;
};

} // namespace shelltest

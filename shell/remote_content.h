#pragma once
// What the shell asks of the remote content system: the size still to
// download for a label, a download with progress and status, and scene loads.
// The run's ContentSystem stands behind it; tests put a scripted one in its
// place; a world without a content system treats every scene its loader
// knows as present (scenes built in code).
#include <memory>
#include <string>

#include "platform/content/content_requests.h"
#include "platform/core/world.h"

namespace engine {
class ContentSystem;
class FileSource;
}

class RemoteContent {
public:
    class SizeAnswer {
    public:
        virtual ~SizeAnswer() = default;
        virtual bool IsDone() const = 0;
        // Answered with a size (a failed query is not "nothing to download").
        virtual bool Ok() const = 0;
        virtual long long Bytes() const = 0;
    };

    class Download {
    public:
        virtual ~Download() = default;
        virtual engine::DownloadStatus Status() const = 0;
        bool IsDone() const { return Status() != engine::DownloadStatus::InProgress; }
        virtual float PercentComplete() const = 0; // 0..1
        virtual void Release() = 0;                // safe to call twice
    };

    virtual ~RemoteContent() = default;
    virtual std::shared_ptr<SizeAnswer> GetDownloadSize(const std::string& address) = 0;
    virtual std::shared_ptr<Download> DownloadDependencies(const std::string& address) = 0;
    virtual std::shared_ptr<engine::SceneLoadOp> LoadScene(engine::World& world, const std::string& scene,
                                                           engine::LoadMode mode) = 0;
    // The scene is known to the content (so an activity for it can be offered).
    virtual bool HasScene(const std::string& scene) const = 0;
    // Where content files are read from (sound lists, images); may be none.
    virtual const engine::FileSource* Files() const { return nullptr; }

    // The one in use for world: the override when set, else the run's
    // ContentSystem (SetContentSystem, or one added to the world as a
    // system), else the world's own scene loader.
    static RemoteContent& For(engine::World& world);
    // The app names its content system here (nullptr when it goes).
    static void SetContentSystem(engine::ContentSystem* system);
    // Tests and tools: replaces the choice above (nullptr goes back to it).
    static void SetOverride(RemoteContent* content);
};

// Content that is all on the device: sizes answer 0, downloads succeed at
// once, scenes load through the world's own loader. It stands in when a
// world has no content system (scenes built in code, tests reading content
// from a folder).
class LocalContent : public RemoteContent {
public:
    explicit LocalContent(engine::World* world = nullptr, const engine::FileSource* files = nullptr)
        : world(world), files(files) {}
    std::shared_ptr<SizeAnswer> GetDownloadSize(const std::string& address) override;
    std::shared_ptr<Download> DownloadDependencies(const std::string& address) override;
    std::shared_ptr<engine::SceneLoadOp> LoadScene(engine::World& world, const std::string& scene,
                                                   engine::LoadMode mode) override;
    // Whether the world's loader can build it.
    bool HasScene(const std::string& scene) const override;
    const engine::FileSource* Files() const override { return files; }

    engine::World* world;
    const engine::FileSource* files;
};

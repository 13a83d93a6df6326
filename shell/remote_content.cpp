/*
 * Answers size, download and scene-load requests through one interface, whichever content source
 * is behind it. RemoteContent::For picks the source on each call, and callers then work through
 * the reference it returns. With a content system, requests go to the engine and its results come
 * back wrapped in EngineSize and EngineDownload. Without one, LocalContent gives ready-made
 * answers and uses the world's own loader. The two pointers below are shared by all worlds and own
 * nothing, so whoever sets one must clear it before the object goes.
 */
#include "shell/remote_content.h"

#include "platform/content/content_system.h"

namespace {

RemoteContent* overrideContent = nullptr;
engine::ContentSystem* runContent = nullptr;

class EngineSize : public RemoteContent::SizeAnswer {
public:
    // A null query reads as done but not Ok, so a caller polling IsDone stops waiting and sees a
    // failure instead of a size of 0.
    explicit EngineSize(std::shared_ptr<engine::ContentSizeQuery> q) : query(std::move(q)) {}
    bool IsDone() const override { return !query || query->IsDone(); }
    bool Ok() const override { return query && query->Ok(); }
    long long Bytes() const override { return query ? query->Bytes() : 0; }

private:
    std::shared_ptr<engine::ContentSizeQuery> query;
};

class EngineDownload : public RemoteContent::Download {
public:
    explicit EngineDownload(std::shared_ptr<engine::ContentDownload> d) : download(std::move(d)) {}
    // Dropping the last reference releases the engine's download too, so a caller that wants it
    // kept must hold on to this object.
    ~EngineDownload() override { Release(); }
    engine::DownloadStatus Status() const override {
        // A missing download reports Failed, which also makes IsDone true, so a waiting loop ends.
        return download ? download->Status() : engine::DownloadStatus::Failed;
    }
    float PercentComplete() const override { return download ? download->PercentComplete() : 0; }
    void Release() override {
        if (download) download->Release();
    }

private:
    std::shared_ptr<engine::ContentDownload> download;
};

// The world's ContentSystem.
class SystemContent : public RemoteContent {
public:
    engine::ContentSystem* system = nullptr;
    std::shared_ptr<SizeAnswer> GetDownloadSize(const std::string& address) override {
        return std::make_shared<EngineSize>(system->GetDownloadSize(address));
    }
    std::shared_ptr<Download> DownloadDependencies(const std::string& address) override {
        return std::make_shared<EngineDownload>(system->DownloadDependencies(address));
    }
    std::shared_ptr<engine::SceneLoadOp> LoadScene(engine::World& world, const std::string& scene,
                                                   engine::LoadMode mode) override {
        return system->LoadScene(world, scene, mode);
    }
    bool HasScene(const std::string& scene) const override {
        // Until there is a current catalogue, no scene counts as known.
        const engine::Catalogue* c = system->CurrentCatalogue();
        return c && !c->SceneNameOf(scene).empty();
    }
    const engine::FileSource* Files() const override { return system; }
};

// Ok with 0 bytes means nothing is left to download, unlike a failed query, which also reads 0
// bytes but is not Ok.
struct Answered : RemoteContent::SizeAnswer {
    bool IsDone() const override { return true; }
    bool Ok() const override { return true; }
    long long Bytes() const override { return 0; }
};

struct Finished : RemoteContent::Download {
    engine::DownloadStatus Status() const override { return engine::DownloadStatus::Succeeded; }
    float PercentComplete() const override { return 1; }
    void Release() override {}
};

} // namespace

RemoteContent& RemoteContent::For(engine::World& world) {
    if (overrideContent) return *overrideContent;
    // The system named by SetContentSystem wins over one added to the world.
    engine::ContentSystem* system = runContent ? runContent : world.GetSystem<engine::ContentSystem>();
    if (system) {
        // One object serves all calls and its pointer is set anew each time, so a reference kept
        // from an earlier call follows the system chosen last. Call For again instead of storing
        // the result.
        static SystemContent content;
        content.system = system;
        return content;
    }
    static LocalContent local;
    local.world = &world;
    return local;
}

void RemoteContent::SetOverride(RemoteContent* content) { overrideContent = content; }

std::shared_ptr<RemoteContent::SizeAnswer> LocalContent::GetDownloadSize(const std::string&) {
    return std::make_shared<Answered>();
}

std::shared_ptr<RemoteContent::Download> LocalContent::DownloadDependencies(const std::string&) {
    return std::make_shared<Finished>();
}

std::shared_ptr<engine::SceneLoadOp> LocalContent::LoadScene(engine::World& w, const std::string& scene,
                                                              engine::LoadMode mode) {
    return w.LoadScene(scene, mode, true);
}

bool LocalContent::HasScene(const std::string& scene) const {
    // A LocalContent built without a world knows no scenes.
    engine::SceneLoader* loader = world ? world->GetSceneLoader() : nullptr;
    return loader && loader->HasScene(scene);
}

void RemoteContent::SetContentSystem(engine::ContentSystem* system) { runContent = system; }

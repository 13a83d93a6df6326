#pragma once
// The remote content system as the game sees it. Per label or address (a
// label, a scene name, a scene file's content path): the size still to
// download, a download of everything it needs with a progress fraction and a
// final status, presence, and scene loads that check presence first. It is
// also the FileSource that scene and template files are read through, serving
// verified bytes from the cache or from the built-in pack.
//
// Everything is asynchronous and polled: Poll() (run as a system at
// Phase::Input) hands over what the worker thread finished; no call blocks a
// frame on the network. Main thread only.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/content/catalogue.h"
#include "platform/content/content_cache.h"
#include "platform/content/content_requests.h"
#include "platform/content/content_settings.h"
#include "platform/core/file_source.h"
#include "platform/core/world.h"
#include "platform/net/http_client.h"

namespace engine {

class ObjectFetch;

class ContentSystem : public System, public FileSource {
public:
    // Repairs the cache, reads the built-in and the cached catalogues and
    // starts fetching the catalogue from the base address.
    explicit ContentSystem(ContentSettings settings = ContentSettings::Defaults());
    ~ContentSystem() override;

    std::shared_ptr<ContentSizeQuery> GetDownloadSize(const std::string& address);
    std::shared_ptr<ContentDownload> DownloadDependencies(const std::string& address);
    // Every object the address needs is verified on the device. False for an unknown address.
    bool IsPresent(const std::string& address) const;
    // Loads a scene by name or file path once it is present; otherwise the
    // returned operation has failed, with a log line saying why.
    std::shared_ptr<SceneLoadOp> LoadScene(const std::string& address, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoadOp> LoadScene(World& world, const std::string& address, LoadMode mode);

    void Poll();
    void Run(Phase phase, World&) override {
        if (phase == Phase::Input) Poll();
    }

    // FileSource: content paths such as "scenes/FarmScene.json".
    bool Read(const std::string& path, std::string& bytes, std::string& error) const override;
    bool Exists(const std::string& path) const override;

    // The catalogue in use (fetched, kept from an earlier run, or built in), if any.
    const Catalogue* CurrentCatalogue() const { return current ? &*current : nullptr; }
    // A catalogue fetch is under way; requests wait for it.
    bool FetchingCatalogue() const { return catalogueRequest != 0; }
    const ContentSettings& Settings() const { return settings; }

private:
    struct Active {
        std::shared_ptr<ContentDownload> handle;
        std::vector<std::shared_ptr<ObjectFetch>> fetches;
        bool started = false;
    };

    void LoadLocalCatalogues();
    void FetchCatalogue();
    void CatalogueArrived(const HttpResponse& response);
    void Install(const Catalogue& remote);
    // True when a request can be answered now rather than after a catalogue
    // fetch; may start a fetch (in the background when a catalogue is at hand).
    bool ReadyForRequest();
    void ServeWaiting();
    std::string NoCatalogue() const;
    void Answer(ContentSizeQuery& query);
    void Begin(Active& active);
    void Update(Active& active);
    // error by value: it may belong to a fetch that this drops.
    void Finish(Active& active, DownloadStatus status, std::string error);
    bool HasObject(const ContentObject& object) const;
    std::shared_ptr<ObjectFetch> FetchFor(const ContentObject& object);
    std::string ObjectUrl(const std::string& hash) const;

    ContentSettings settings;
    HttpClient http;
    mutable ContentCache cache;

    std::optional<Catalogue> builtIn;
    std::set<std::string> builtInHashes; // built-in objects found in the built-in folder
    std::optional<Catalogue> current;

    HttpRequestId catalogueRequest = 0;
    bool catalogueFailed = false;
    std::string catalogueError;
    std::chrono::steady_clock::time_point lastCatalogueAttempt;
    bool catalogueFromCache = false;

    std::vector<std::shared_ptr<ContentSizeQuery>> waitingQueries;
    std::vector<Active> downloads;
    std::map<std::string, std::weak_ptr<ObjectFetch>> fetches; // by hash, shared between downloads
};

} // namespace engine

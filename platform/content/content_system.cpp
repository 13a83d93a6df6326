/*
 * Answers size queries, downloads, scene loads and file reads from a catalogue, a disk cache and a
 * built-in pack. The constructor loads what is local and then requests the remote catalogue.
 * Requests made during that fetch wait until CatalogueArrived serves them, whether it succeeded or
 * failed. Downloads share one ObjectFetch per missing hash; the fetches map holds weak pointers,
 * so a fetch lives only while a download wants it. Poll has to be called regularly, as it moves
 * transfers, updates progress and drops finished downloads.
 */
#include "platform/content/content_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/durable_file.h"
#include "platform/content/object_fetch.h"
#include "platform/core/log.h"

namespace engine {
namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string TrimSlashes(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

} // namespace

ContentSystem::ContentSystem(ContentSettings s)
    : settings(std::move(s)), http(HttpClientSettings{settings.maxParallel, "Mirel"}), cache(settings.cacheFolder) {
    // URLs are made by appending "/catalogue.json" or "/objects/", so a base ending in a slash
    // would give a double one.
    settings.baseAddress = TrimSlashes(settings.baseAddress);
    if (!cache.Usable()) {
        LogError("content: the cache folder " + settings.cacheFolder + " cannot be created; downloads will fail");
    } else if (int removed = cache.Repair()) {
        Log("content: removed " + std::to_string(removed) + " unfinished files from the cache");
    }
    // Comes before the fetch, so that there is a catalogue to go on with if the fetch fails, and a
    // built-in one ready for Install to lay over the remote one.
    LoadLocalCatalogues();
    if (!settings.baseAddress.empty()) FetchCatalogue();
}

ContentSystem::~ContentSystem() {
    downloads.clear(); // stops the transfers while the client is still there
    fetches.clear();
}

void ContentSystem::LoadLocalCatalogues() {
    std::string text, error;
    if (!settings.builtInFolder.empty()) {
        std::string path = settings.builtInFolder + "/catalogue.json";
        if (!ReadWholeFile(path, text, error)) {
            LogError("content: no built-in catalogue: " + error);
        } else if (auto parsed = Catalogue::Parse(text, error)) {
            builtIn = std::move(parsed);
            // Built-in objects are checked once; they ship with the app and do not change under it.
            std::map<std::string, long long> sizes;
            for (auto& [p, f] : builtIn->files) sizes[f.hash] = f.size;
            for (const std::string& hash : builtIn->BuiltInHashes()) {
                std::error_code ec;
                auto size = std::filesystem::file_size(settings.builtInFolder + "/objects/" + hash, ec);
                // Only presence and length are tested here; Read hashes the bytes later. An object
                // that fails stays out of builtInHashes, so HasObject treats it as missing and a
                // download may fetch it.
                if (!ec && static_cast<long long>(size) == sizes[hash]) builtInHashes.insert(hash);
                else LogError("content: built-in object " + hash + " is missing from " + settings.builtInFolder);
            }
        } else {
            LogError("content: the built-in catalogue " + path + " is unusable: " + error);
        }
    }
    // The kept catalogue is preferred to the plain built-in one. It is read second because Install
    // needs builtIn to be set already.
    if (cache.LoadCatalogueText(text)) {
        if (auto parsed = Catalogue::Parse(text, error)) {
            Install(*parsed);
            catalogueFromCache = true;
            return;
        }
        LogWarning("content: the catalogue kept from an earlier run is unreadable (" + error + "); ignored");
        cache.ForgetCatalogue();
    }
    if (builtIn) current = builtIn;
}

void ContentSystem::Install(const Catalogue& remote) {
    // current is replaced as a whole, so the built-in labels must be laid over it again each time.
    current = remote;
    if (builtIn) current->OverlayBuiltIn(*builtIn);
}

void ContentSystem::FetchCatalogue() {
    // Taken at the start of the try, so the retry delay runs from here: with 30 seconds, a fetch
    // that fails after 10 leaves 20 to wait.
    lastCatalogueAttempt = std::chrono::steady_clock::now();
    HttpRequestOptions o;
    o.maxBytes = settings.maxCatalogueBytes;
    o.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    o.stallTimeoutSeconds = settings.stallTimeoutSeconds;
    o.caFile = settings.caFile;
    // The callback must not run inside Get: it zeroes catalogueRequest, and this assignment would
    // then set it again and keep later requests waiting.
    catalogueRequest = http.Get(settings.baseAddress + "/catalogue.json", std::move(o),
                                [this](const HttpResponse& r) { CatalogueArrived(r); });
}

void ContentSystem::CatalogueArrived(const HttpResponse& r) {
    catalogueRequest = 0;
    std::string error;
    if (r.Ok()) {
        if (auto parsed = Catalogue::Parse(r.body, error)) {
            Install(*parsed);
            catalogueFailed = false;
            catalogueError.clear();
            catalogueFromCache = false;
            std::string saveError;
            // The text is kept as received, without the built-in overlay; Install adds that at the
            // next start from the pack present then.
            if (!cache.SaveCatalogueText(r.body, saveError))
                LogWarning("content: cannot keep the catalogue for offline use: " + saveError);
            Log("content: catalogue from " + settings.baseAddress + ": " + std::to_string(current->labels.size()) +
                " labels, " + std::to_string(current->scenes.size()) + " scenes, " +
                std::to_string(current->files.size()) + " files");
            ServeWaiting();
            return;
        }
        catalogueError = "the catalogue from " + settings.baseAddress + " was rejected: " + error;
        LogError("content: " + catalogueError);
    } else {
        catalogueError = "cannot fetch the catalogue: " + r.error;
        LogWarning("content: " + catalogueError);
    }
    // current is untouched by a failure, so an earlier catalogue stays in use. The flag lets
    // ReadyForRequest try again later.
    catalogueFailed = true;
    if (current)
        Log(std::string("content: going on with the ") +
            (catalogueFromCache ? "catalogue kept from an earlier run" : "built-in catalogue"));
    // Needed after a failure too: without any catalogue the waiting requests now end with an error
    // instead of waiting on.
    ServeWaiting();
}

std::string ContentSystem::NoCatalogue() const {
    return catalogueError.empty() ? "no content catalogue" : "no content catalogue (" + catalogueError + ")";
}

// Tells whether a request can be handled now or must wait for CatalogueArrived. During a fetch
// requests wait even if current is usable, so that they see the newer catalogue. Without a base
// address nothing will arrive, so they are handled at once, if need be with an error.
bool ContentSystem::ReadyForRequest() {
    if (catalogueRequest) return false;
    if (settings.baseAddress.empty()) return true;
    if (!current) {
        FetchCatalogue(); // nothing to go on: wait for another try
        return false;
    }
    // Retries are set off by requests, not by a timer. With a delay of 30 seconds, a failed try
    // begun at second 100 is repeated by the first request from second 130 on.
    if (catalogueFailed && std::chrono::steady_clock::now() - lastCatalogueAttempt >=
                               std::chrono::duration<double>(settings.catalogueRetrySeconds))
        FetchCatalogue(); // in the background; this request uses what is at hand
    return true;
}

void ContentSystem::ServeWaiting() {
    for (auto& q : std::exchange(waitingQueries, {})) Answer(*q);
    // Begin must run once per download, or bytesNeeded would be added up twice. Neither Begin nor
    // Finish removes entries from downloads, which keeps this loop valid; Poll does the removing.
    for (Active& a : downloads)
        if (!a.started) Begin(a);
}

std::shared_ptr<ContentSizeQuery> ContentSystem::GetDownloadSize(const std::string& address) {
    auto query = std::make_shared<ContentSizeQuery>();
    query->address = address;
    if (ReadyForRequest()) Answer(*query);
    else waitingQueries.push_back(query);
    return query;
}

void ContentSystem::Answer(ContentSizeQuery& q) {
    q.done = true;
    std::vector<ContentObject> objects;
    if (!current) {
        q.error = NoCatalogue();
    } else if (!current->ObjectsOf(q.address, objects)) {
        q.error = "unknown content address " + Quoted(q.address);
    } else {
        // An object counts in full until it is present, even if part of it has already arrived for
        // a running download.
        for (auto& o : objects)
            if (!HasObject(o)) q.bytes += o.size;
        return;
    }
    LogError("content: size of " + Quoted(q.address) + " unknown: " + q.error);
}

std::shared_ptr<ContentDownload> ContentSystem::DownloadDependencies(const std::string& address) {
    auto handle = std::make_shared<ContentDownload>();
    handle->address = address;
    // Entered even if it has to wait: ServeWaiting finds it by its false started flag.
    downloads.push_back(Active{handle, {}, false});
    if (ReadyForRequest()) Begin(downloads.back());
    return handle;
}

void ContentSystem::Begin(Active& a) {
    a.started = true;
    if (a.handle->released) return;
    std::vector<ContentObject> objects;
    if (!current) {
        Finish(a, DownloadStatus::Failed, NoCatalogue());
        return;
    }
    if (!current->ObjectsOf(a.handle->address, objects)) {
        Finish(a, DownloadStatus::Failed, "unknown content address " + Quoted(a.handle->address));
        return;
    }
    for (auto& o : objects) {
        if (HasObject(o)) continue;
        a.handle->bytesNeeded += o.size;
        a.fetches.push_back(FetchFor(o));
    }
    // With nothing to fetch, this finishes the download at once, so the handle may already be done
    // when DownloadDependencies returns.
    Update(a);
}

std::shared_ptr<ObjectFetch> ContentSystem::FetchFor(const ContentObject& o) {
    if (auto it = fetches.find(o.hash); it != fetches.end())
        if (auto live = it->second.lock(); live && live->GetState() != ObjectFetch::State::Failed) return live;
    auto fetch = std::make_shared<ObjectFetch>(o, ObjectUrl(o.hash), settings, http, cache);
    // The map's weak pointer does not keep the fetch alive; the caller has to store the returned
    // one.
    fetches[o.hash] = fetch;
    fetch->Start();
    return fetch;
}

void ContentSystem::Update(Active& a) {
    if (!a.started || a.handle->IsDone()) return;
    long long done = 0;
    const ObjectFetch* failed = nullptr;
    bool allDone = true;
    for (auto& f : a.fetches) {
        done += f->BytesDone();
        if (f->GetState() == ObjectFetch::State::Failed && !failed) failed = f.get();
        if (f->GetState() != ObjectFetch::State::Done) allDone = false;
    }
    a.handle->bytesDone = done;
    // Bytes that arrived but are not verified yet stop just short of 1: only
    // success shows a complete download.
    const float almost = std::nextafter(1.0f, 0.0f);
    float fraction = a.handle->bytesNeeded > 0 ? float(double(done) / double(a.handle->bytesNeeded)) : almost;
    // Progress only rises. At 600 of 1200 bytes it is 0.5, and if the sum later drops to 300 it
    // stays 0.5, though bytesDone shows 300. All 1200 bytes still give a value just under 1.
    a.handle->fraction = std::max(a.handle->fraction, std::min(fraction, almost));
    // One failed object fails the whole download without waiting for the others.
    if (failed) {
        Finish(a, DownloadStatus::Failed, failed->Error());
    } else if (allDone) {
        // Success is only ever what the cache shows, object by object.
        std::vector<ContentObject> objects;
        // current is set here, since Begin fails a download without a catalogue and nothing clears
        // it later. It may be newer than the one Begin used, and the newer one decides.
        current->ObjectsOf(a.handle->address, objects);
        for (auto& o : objects)
            if (!HasObject(o)) {
                Finish(a, DownloadStatus::Failed, o.path + " is missing from the cache after its download");
                return;
            }
        Finish(a, DownloadStatus::Succeeded, "");
    }
}

// error is taken by value because Update passes text that belongs to a fetch, and clearing the
// fetches may destroy that fetch before the text is logged.
void ContentSystem::Finish(Active& a, DownloadStatus status, std::string error) {
    a.handle->status = status;
    a.handle->error = error;
    a.fetches.clear(); // objects nobody else waits for stop here
    if (status == DownloadStatus::Succeeded) {
        a.handle->fraction = 1;
        a.handle->bytesDone = a.handle->bytesNeeded;
        if (a.handle->bytesNeeded > 0)
            Log("content: " + Quoted(a.handle->address) + " downloaded (" + std::to_string(a.handle->bytesNeeded) +
                " bytes)");
    } else {
        LogError("content: download of " + Quoted(a.handle->address) + " failed: " + error);
    }
}

void ContentSystem::Poll() {
    http.Poll();
    auto now = ObjectFetch::Clock::now();
    for (auto it = fetches.begin(); it != fetches.end();) {
        // The locked pointer holds the fetch through its Tick. Entries whose downloads are all
        // gone fail to lock and are erased.
        if (auto live = it->second.lock()) {
            live->Tick(now);
            ++it;
        } else {
            it = fetches.erase(it);
        }
    }
    for (Active& a : downloads) Update(a);
    // A download still waiting for the catalogue stays unless it was released. The caller's shared
    // handle keeps the result readable after its entry is gone.
    std::erase_if(downloads, [](Active& a) {
        if (a.handle->released) a.fetches.clear();
        return a.handle->released || (a.started && a.handle->IsDone());
    });
}

bool ContentSystem::HasObject(const ContentObject& o) const {
    // The hash is enough for built-in objects, as their size was compared when the pack was
    // loaded.
    return cache.Has(o.hash, o.size) || builtInHashes.count(o.hash) != 0;
}

bool ContentSystem::IsPresent(const std::string& address) const {
    std::vector<ContentObject> objects;
    if (!current || !current->ObjectsOf(address, objects)) return false;
    for (auto& o : objects)
        if (!HasObject(o)) return false;
    return true;
}

std::shared_ptr<SceneLoadOp> ContentSystem::LoadScene(const std::string& address, LoadMode mode) {
    if (World* world = World::CurrentOrNull()) return LoadScene(*world, address, mode);
    auto op = std::make_shared<SceneLoadOp>();
    op->name = address;
    op->status = LoadStatus::Failed;
    op->error = "there is no world to load it into";
    LogWarning("content: cannot load scene " + Quoted(address) + ": " + op->error); // the caller answers it
    return op;
}

std::shared_ptr<SceneLoadOp> ContentSystem::LoadScene(World& world, const std::string& address, LoadMode mode) {
    std::string why, scene;
    if (!current) {
        why = "no content catalogue";
    } else {
        // A scene's file path becomes its name here, because the world is asked for the scene by
        // name.
        scene = current->SceneNameOf(address);
        if (scene.empty())
            why = current->Classify(address) == Catalogue::AddressKind::Label ? "it is a label, not a scene"
                                                                               : "no such scene in the catalogue";
        else if (!IsPresent(scene))
            why = "it is not on the device (download it first)";
    }
    if (why.empty()) return world.LoadScene(scene, mode, true);
    // A refusal comes back as an operation that has already failed, not as null, so callers check
    // its status as they would for a real load.
    auto op = std::make_shared<SceneLoadOp>();
    op->name = scene.empty() ? address : scene;
    op->status = LoadStatus::Failed;
    op->error = why;
    LogWarning("content: cannot load scene " + Quoted(address) + ": " + why); // the caller answers it
    return op;
}

bool ContentSystem::Read(const std::string& path, std::string& bytes, std::string& error) const {
    const CatalogueFile* f = current ? current->FindFile(path) : nullptr;
    if (!f) {
        error = "content file " + Quoted(path) + " is not in the catalogue";
        return false;
    }
    if (cache.Has(f->hash, f->size)) {
        // A damaged copy fails this call and leaves the cache, so the next call goes on to the
        // built-in pack if that has the object.
        if (cache.Read(f->hash, f->size, bytes, error)) return true;
        error = "content file " + Quoted(path) + ": " + error;
        LogError("content: " + error);
        return false;
    }
    if (builtInHashes.count(f->hash)) {
        if (ContentCache::ReadVerified(settings.builtInFolder + "/objects/" + f->hash, f->hash, f->size, bytes, error))
            return true;
        error = "built-in content file " + Quoted(path) + ": " + error;
        LogError("content: " + error);
        return false;
    }
    error = "content file " + Quoted(path) + " is not downloaded";
    return false;
}

bool ContentSystem::Exists(const std::string& path) const {
    const CatalogueFile* f = current ? current->FindFile(path) : nullptr;
    // Goes by the listings alone and reads no bytes, so Read can still fail on a damaged object.
    return f && HasObject(ContentObject{f->hash, f->size, path});
}

std::string ContentSystem::ObjectUrl(const std::string& hash) const {
    // The base address follows the layout of the built-in folder, which is why a file URL to a
    // pack can serve as one.
    return settings.baseAddress + "/objects/" + hash;
}

} // namespace engine

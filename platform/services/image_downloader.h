#pragma once
// The image downloader: icons by address (https, http or file), kept in
// memory and in a disk cache at <data>/image-cache/<sha256 of the address>,
// so an address never becomes a file name. The disk cache is capped: the
// oldest files go first. A download larger than the size cap, an image that
// does not decode or is larger than 2048 pixels a side is not cached and
// reports failure (a cached file that no longer decodes is deleted); the
// caller then shows its placeholder. Requests for the same address share
// one download; answers come on the main thread on a later frame, never to
// a receiver that is gone.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/services/service_queue.h"

namespace engine {

class HttpClient;
class PixelTexture;

struct ImageSettings {
    std::string folder;                  // the disk cache; empty: memory only
    long long cacheBytes = 16LL << 20;   // disk cap
    long long maxBytes = 2LL << 20;      // per image
    double timeout = 10;
    int maxSide = 2048;

    static ImageSettings FromServiceSettings();
};

class ImageDownloader : public System {
public:
    static ImageDownloader& Of(World& world);
    ImageDownloader(World& world, ImageSettings settings);
    ~ImageDownloader() override;

    const ImageSettings& Settings() const { return settings; }

    using Done = std::function<void(std::shared_ptr<PixelTexture> image)>; // null: failed
    void Load(const std::string& address, Done done, std::shared_ptr<bool> receiverGone = {});

    static std::string CacheKey(const std::string& address);
    std::string CachePath(const std::string& address) const;

    int Downloads() const { return downloads; }
    int MemoryHits() const { return memoryHits; }
    int DiskHits() const { return diskHits; }
    // Drops the memory cache (as a new run would).
    void ForgetMemory() { memory.clear(); }

    void Run(Phase phase, World& world) override;

private:
    struct Waiter {
        Done done;
        std::shared_ptr<bool> gone;
    };
    std::shared_ptr<PixelTexture> DecodeChecked(const std::string& bytes, const std::string& address, std::string& why) const;
    void Finish(const std::string& address, std::shared_ptr<PixelTexture> image);
    void Store(const std::string& address, const std::string& bytes);
    void TrimDisk();

    World& world;
    ImageSettings settings;
    ServiceQueue& queue;
    std::unique_ptr<HttpClient> http;
    std::map<std::string, std::shared_ptr<PixelTexture>> memory;
    std::map<std::string, std::vector<Waiter>> waiting;
    int downloads = 0, memoryHits = 0, diskHits = 0;
};

} // namespace engine

/*
 * Loads images by address, trying memory first, then a disk cache, then the network. Requests for
 * an address already being fetched join its waiting list, and Finish answers the whole list at
 * once. Bytes from disk or network pass through DecodeChecked before use, and downloaded ones are
 * stored only after that. Downloads move forward when Run polls the HTTP client in the input
 * phase.
 */
#include "platform/services/image_downloader.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/net/http_client.h"
#include "platform/net/sha256.h"
#include "platform/render/pixel_texture.h"
#include "platform/services/service_files.h"
#include "platform/services/service_settings.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMemoryEntries = 128;

bool AllowedScheme(const std::string& a) {
    return a.rfind("https://", 0) == 0 || a.rfind("http://", 0) == 0 || a.rfind("file://", 0) == 0;
}

// Width and height from a PNG header, so an oversized image is refused
// before it is decoded. False when the bytes are not a PNG.
bool PngSize(const std::string& b, long long& w, long long& h) {
    static const char sig[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the 8-byte signature, the chunk's length and type, and the two sizes at 16
    // and 20. The signature's length is given explicitly to fix the comparison at 8 bytes.
    if (b.size() < 24 || b.compare(0, 8, std::string(sig, 8)) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    auto u32 = [&](size_t at) {
        // Most significant byte first: 00 00 02 80 gives 640. A set top bit comes out negative,
        // which DecodeChecked refuses as a size of 0 or less.
        return (long long)((unsigned char)b[at] << 24 | (unsigned char)b[at + 1] << 16 | (unsigned char)b[at + 2] << 8 |
                           (unsigned char)b[at + 3]);
    };
    w = u32(16);
    h = u32(20);
    return true;
}

} // namespace

ImageSettings ImageSettings::FromServiceSettings() {
    using S = ServiceSettings;
    ImageSettings s;
    s.folder = DataFolder() + "/image-cache";
    s.cacheBytes = S::GetInt("images.cache_bytes", s.cacheBytes, 0, 1LL << 40);
    s.maxBytes = S::GetInt("images.max_bytes", s.maxBytes, 1, 1LL << 30);
    s.timeout = S::GetDouble("images.timeout", s.timeout, 0.1, 600);
    return s;
}

ImageDownloader& ImageDownloader::Of(World& world) {
    if (auto* d = world.GetSystem<ImageDownloader>()) return *d;
    return *world.AddSystem(std::make_unique<ImageDownloader>(world, ImageSettings::FromServiceSettings()));
}

ImageDownloader::ImageDownloader(World& w, ImageSettings s) : world(w), settings(std::move(s)), queue(ServiceQueue::Of(w)) {}
ImageDownloader::~ImageDownloader() = default;

// A digest makes a file name from any address, whatever characters it holds, and lets TrimDisk
// tell cache files from leftovers.
std::string ImageDownloader::CacheKey(const std::string& address) { return Sha256::Of(address); }

std::string ImageDownloader::CachePath(const std::string& address) const {
    return settings.folder.empty() ? "" : settings.folder + "/" + CacheKey(address);
}

std::shared_ptr<PixelTexture> ImageDownloader::DecodeChecked(const std::string& bytes, const std::string& address,
                                                             std::string& why) const {
    long long w = 0, h = 0;
    // Refuses a PNG by its header before memory is spent on decoding. Other formats pass through
    // here and are measured after decoding below.
    if (PngSize(bytes, w, h) && (w > settings.maxSide || h > settings.maxSide || w <= 0 || h <= 0)) {
        why = "the image is " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
        return nullptr;
    }
    std::string error;
    auto image = PixelTexture::Decode(bytes, error);
    if (!image) {
        why = error.empty() ? "not an image" : error;
        return nullptr;
    }
    if (image->Width() > settings.maxSide || image->Height() > settings.maxSide) {
        why = "the image is too large";
        return nullptr;
    }
    (void)address;
    return image;
}

void ImageDownloader::Load(const std::string& address, Done done, std::shared_ptr<bool> gone) {
    // Refusals and cache hits are answered through the queue, so done does not run inside Load and
    // callers see the same order of events as with a download.
    auto answer = [this, gone](Done d, std::shared_ptr<PixelTexture> image) {
        queue.After(0, [d = std::move(d), image] {
            if (d) d(image);
        }, gone);
    };
    if (address.empty() || !AllowedScheme(address)) {
        LogWarning("images: refused address '" + address + "'");
        return answer(std::move(done), nullptr);
    }
    if (auto it = memory.find(address); it != memory.end()) {
        ++memoryHits;
        return answer(std::move(done), it->second);
    }
    if (std::string path = CachePath(address); !path.empty()) {
        std::string bytes, error, why;
        if (ReadServiceFile(path, bytes, error)) {
            if (auto image = DecodeChecked(bytes, address, why)) {
                ++diskHits;
                // Makes room by dropping whatever entry comes first in the container, not the
                // least used one. Callers still holding that image keep it through their shared
                // pointer.
                if (memory.size() >= kMemoryEntries) memory.erase(memory.begin());
                memory[address] = image;
                std::error_code ec;
                // TrimDisk judges age by write time, so a hit renews it. A failure here only makes
                // the file look older.
                fs::last_write_time(path, fs::file_time_type::clock::now(), ec); // recently used
                return answer(std::move(done), image);
            }
            LogWarning("images: the cached copy of " + address + " is damaged (" + why + "); fetching it again");
            // Removed so the bad copy is not read again; control then falls through to the
            // download.
            RemoveServiceFile(path);
        }
    }
    auto& list = waiting[address];
    list.push_back({std::move(done), std::move(gone)});
    // Only the first caller starts a request: three Loads of one address before it ends make one
    // download and three answers.
    if (list.size() > 1) return; // already on its way

    if (!http) http = std::make_unique<HttpClient>();
    HttpRequestOptions options;
    options.totalTimeoutSeconds = settings.timeout;
    // Connecting may take at most 10 s and never longer than the whole request: a timeout of 30
    // gives 10, a timeout of 5 gives 5.
    options.connectTimeoutSeconds = std::min(settings.timeout, 10.0);
    options.maxBytes = settings.maxBytes;
    ++downloads;
    http->Get(address, options, [this, address](const HttpResponse& r) {
        if (!r.Ok()) {
            LogWarning("images: " + address + " failed: " + r.error);
            return Finish(address, nullptr);
        }
        std::string why;
        auto image = DecodeChecked(r.body, address, why);
        if (!image) {
            LogWarning("images: " + address + " is ignored: " + why);
            return Finish(address, nullptr);
        }
        // Keeps the bytes as received, not the decoded pixels, so a later disk hit goes through
        // the same checks.
        Store(address, r.body);
        if (memory.size() >= kMemoryEntries) memory.erase(memory.begin());
        memory[address] = image;
        Finish(address, image);
    });
}

void ImageDownloader::Finish(const std::string& address, std::shared_ptr<PixelTexture> image) {
    auto it = waiting.find(address);
    if (it == waiting.end()) return;
    // The list is taken out and its entry erased before any callback runs. A callback may then
    // call Load for the same address and start a new request instead of growing the list being
    // walked.
    std::vector<Waiter> list = std::move(it->second);
    waiting.erase(it);
    for (auto& w : list)
        if (w.done && !(w.gone && *w.gone)) w.done(image);
}

void ImageDownloader::Store(const std::string& address, const std::string& bytes) {
    std::string path = CachePath(address);
    // A file larger than the whole cap is not written, since trimming could not keep it. A cap of
    // 0 therefore stores no image.
    if (path.empty() || (long long)bytes.size() > settings.cacheBytes) return;
    std::string error;
    if (!WriteServiceFile(path, bytes, error)) {
        LogWarning("images: cannot cache " + address + ": " + error);
        return;
    }
    TrimDisk();
}

// Deletes the least recently used files until the cache fits its cap.
void ImageDownloader::TrimDisk() {
    std::error_code ec;
    struct Entry {
        fs::path path;
        fs::file_time_type time;
        long long size;
    };
    std::vector<Entry> entries;
    long long total = 0;
    // The error-code form yields an empty walk, not an exception, when the folder cannot be
    // opened.
    for (auto& e : fs::directory_iterator(settings.folder, ec)) {
        if (!e.is_regular_file(ec)) continue;
        std::string name = e.path().filename().string();
        if (!Sha256::IsHexDigest(name)) { // a leftover temporary file
            fs::remove(e.path(), ec);
            continue;
        }
        long long size = (long long)e.file_size(ec);
        entries.push_back({e.path(), e.last_write_time(ec), size});
        total += size;
    }
    if (total <= settings.cacheBytes) return;
    // Oldest first. With a cap of 100 and files of 50, 40 and 30 from oldest to newest, the total
    // of 120 drops to 70 after one deletion and the loop stops.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (auto& e : entries) {
        if (total <= settings.cacheBytes) break;
        // remove returns false when nothing was deleted, so only space really freed is subtracted
        // and the loop goes on to the next file.
        if (fs::remove(e.path, ec)) total -= e.size;
    }
}

void ImageDownloader::Run(Phase phase, World&) {
    if (phase == Phase::Input && http) http->Poll();
}

} // namespace engine

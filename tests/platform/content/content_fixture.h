#pragma once
// Content sources, packs and a serving HTTP server for the content tests,
// all in a fresh temporary folder per test.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/content/catalogue.h"
#include "platform/content/content_settings.h"
#include "tests/platform/net/test_http_server.h"

namespace content_testing {

namespace fs = std::filesystem;

class TempFolder {
public:
    explicit TempFolder(const std::string& tag);
    ~TempFolder();
    const fs::path& Path() const { return path; }

private:
    fs::path path;
};

void WriteFile(const fs::path& file, const std::string& bytes);
std::string ReadFile(const fs::path& file);
// Bytes that differ for every seed, so objects have distinct hashes.
std::string Bytes(size_t size, unsigned seed);
// Every regular file below folder, as paths relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder);

// Sources with a built-in menu scene, a shared template and two game labels:
//   base: scenes/home.json (+ common templates/Star.json)
//   farm: scenes/FarmScene.json, sounds/moo.bin (farmBytes)
//   car:  scenes/CarCare.json, art/car.bin (carBytes)
void WriteSampleSources(const fs::path& root, size_t farmBytes = 300000, size_t carBytes = 120000);

// A packed sample served at server.Url("/pack").
struct ServedPack {
    explicit ServedPack(const fs::path& folder, size_t farmBytes = 300000, size_t carBytes = 120000);
    // (Re)publishes the pack folder's files on the server.
    void Publish();
    std::string Base() const { return server.Url("/pack"); }
    engine::ContentSettings Settings(const fs::path& cacheFolder) const;
    std::string ObjectPathOf(const std::string& contentPath) const; // "/pack/objects/<hash>"
    const engine::CatalogueFile& File(const std::string& contentPath) const;

    fs::path sources, pack;
    engine::Catalogue catalogue;
    testing_http::TestHttpServer server;
};

template <class Pump, class Pred>
bool PumpUntil(Pump pump, Pred done, double seconds = 15) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

} // namespace content_testing

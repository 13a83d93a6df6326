#pragma once
// A generated pack for the content benchmarks: `objects` blobs of
// `objectBytes` in one label "big", plus a built-in menu scene of
// `sceneObjects` objects, packed into a temporary folder.
#include <filesystem>
#include <string>

#include "platform/content/catalogue.h"

namespace testing_http {
class TestHttpServer;
}

namespace content_bench {

struct BenchPack {
    BenchPack(int objects, size_t objectBytes, int sceneObjects);
    ~BenchPack();
    std::filesystem::path root, sources, pack;
    engine::Catalogue catalogue;
};

// Puts the pack's catalogue and objects on the server under /pack.
void Publish(const BenchPack& pack, testing_http::TestHttpServer& server);
std::string ReadFileBytes(const std::filesystem::path& file);

// Bytes per object id that do not repeat, so every object has its own hash.
std::string NoiseBytes(size_t size, unsigned seed);

} // namespace content_bench

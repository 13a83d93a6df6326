/*
 * Builds the throwaway pack that the content benchmarks download. The constructor writes generated
 * source files to a temporary folder, runs the pack builder over them and keeps the resulting
 * catalogue; Publish then uses that catalogue to put each object on a test server under its hash.
 * The folder lives as long as the BenchPack, so systems reading from it must finish first.
 */
#include "bench/content/bench_pack.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "platform/content/pack_builder.h"
#include "tests/platform/net/test_http_server.h"

namespace content_bench {
namespace fs = std::filesystem;

// A xorshift generator, taking one byte from bits 24 to 31 of each state. The + 1 matters for seed
// 0: a zero state would stay zero for good.
std::string NoiseBytes(size_t size, unsigned seed) {
    std::string s(size, '\0');
    unsigned long long x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        s[i] = char(x >> 24);
    }
    return s;
}

static void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

BenchPack::BenchPack(int objects, size_t objectBytes, int sceneObjects) {
    root = fs::temp_directory_path() / ("mirel-content-bench-" + std::to_string(::getpid()));
    // The folder is named by process id, so a second BenchPack in the same process would wipe the
    // first.
    fs::remove_all(root);
    sources = root / "sources";
    pack = root / "pack";
    std::string scene = "{\"scene\": \"home\", \"objects\": [";
    for (int i = 0; i < sceneObjects; ++i)
        scene += std::string(i ? "," : "") + "{\"name\": \"Object" + std::to_string(i) + "\", \"position\": [" +
                 std::to_string(i % 17) + ", " + std::to_string(i % 5) + ", 0]}";
    scene += "]}";
    Write(sources / "menus/scenes/home.json", scene);
    Write(sources / "games/big/scenes/BigScene.json", "{\"scene\": \"BigScene\", \"objects\": []}");
    // Seeds start at 1 and differ per blob, so no two blobs share contents.
    for (int i = 0; i < objects; ++i)
        Write(sources / "games/big/blobs" / ("blob" + std::to_string(i) + ".bin"), NoiseBytes(objectBytes, i + 1));
    engine::PackReport report = engine::BuildPack(sources.string(), pack.string());
    if (!report.ok) throw std::runtime_error("bench pack failed: " + report.problems.front());
    catalogue = report.catalogue;
}

std::string ReadFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Publish(const BenchPack& pack, testing_http::TestHttpServer& server) {
    server.Put("/pack/catalogue.json", ReadFileBytes(pack.pack / "catalogue.json"));
    for (auto& [path, f] : pack.catalogue.files)
        server.Put("/pack/objects/" + f.hash, ReadFileBytes(pack.pack / "objects" / f.hash));
}

BenchPack::~BenchPack() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace content_bench

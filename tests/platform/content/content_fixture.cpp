/*
 * Builds the surroundings the content tests run in: a folder per test, small source files, a pack
 * made from them by BuildPack, and a server that hands the pack out. ServedPack does this in a
 * fixed order, since packing reads the sources and publishing reads the packed files back from
 * disk. It keeps the catalogue of that build, so tests look up hashes and sizes there instead of
 * spelling them out.
 */
#include "tests/platform/content/content_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/content/pack_builder.h"

namespace content_testing {

// The name joins tag, process id and test, so parallel runs keep apart. Two folders with one tag
// in the same test would share a path, and the second would wipe the first.
TempFolder::TempFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
    for (char& c : name)
        if (c == '/') c = '_';
    path = fs::temp_directory_path() / ("mirel-" + tag + "-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(path);
    fs::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Gives the owner back rights a test may have taken from the folder, without which its entries
    // could not be removed. The error codes keep the destructor from throwing.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Bytes(size_t size, unsigned seed) {
    std::string s(size, '\0');
    // The added 1 matters for seed 0: the xorshift below would stay at 0 forever, while from 1 its
    // first round gives 0x42021 and so the byte 0x21.
    unsigned x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s[i] = char(x & 0xff);
    }
    return s;
}

std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that does not exist sets ec and gives an empty list, so callers can check folders
    // that were never made.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) out.push_back(fs::relative(it->path(), folder).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

void WriteSampleSources(const fs::path& root, size_t farmBytes, size_t carBytes) {
    WriteFile(root / "menus/scenes/home.json", R"({"scene": "home", "objects": [{"name": "Title"}]})");
    WriteFile(root / "common/templates/Star.json", R"({"template": "Star", "root": {"name": "Star"}})");
    WriteFile(root / "games/farm/scenes/FarmScene.json",
              R"({"scene": "FarmScene", "objects": [{"name": "Farm"}, {"name": "Plot1"}]})");
    WriteFile(root / "games/farm/sounds/moo.bin", Bytes(farmBytes, 1));
    WriteFile(root / "games/car/scenes/CarCare.json", R"({"scene": "CarCare", "objects": [{"name": "Car"}]})");
    WriteFile(root / "games/car/art/car.bin", Bytes(carBytes, 2));
}

ServedPack::ServedPack(const fs::path& folder, size_t farmBytes, size_t carBytes)
    : sources(folder / "sources"), pack(folder / "pack") {
    WriteSampleSources(sources, farmBytes, carBytes);
    engine::PackReport report = engine::BuildPack(sources.string(), pack.string());
    // An exception, because gtest's ASSERT macros cannot be used in a constructor.
    if (!report.ok) throw std::runtime_error("sample sources do not pack");
    catalogue = report.catalogue;
    Publish();
}

void ServedPack::Publish() {
    for (const std::string& f : FilesBelow(pack)) server.Put("/pack/" + f, ReadFile(pack / f));
}

engine::ContentSettings ServedPack::Settings(const fs::path& cacheFolder) const {
    engine::ContentSettings s;
    s.baseAddress = Base();
    s.builtInFolder = pack.string();
    s.cacheFolder = cacheFolder.string();
    s.maxAttempts = 3;
    s.retryDelaySeconds = 0.02;
    s.connectTimeoutSeconds = 2;
    s.stallTimeoutSeconds = 1;
    return s;
}

const engine::CatalogueFile& ServedPack::File(const std::string& contentPath) const {
    return catalogue.files.at(contentPath);
}

std::string ServedPack::ObjectPathOf(const std::string& contentPath) const {
    return "/pack/objects/" + File(contentPath).hash;
}

} // namespace content_testing

// The game killed by the system at any moment: `mirel` runs headless on a
// data folder, playing at random (and, every other round, downloading the
// offline pack from a slow local server), and is killed with SIGKILL at a
// random moment. What it left, and what the next launch makes of it, must
// hold: the store opens, "StoreData" parses, the launch count never goes
// back, every cached object has the bytes its name says, and no scene is
// marked as on the device unless all its content is there and verified.
//
// MIREL_KILLS sets the number of kills (a handful by default; the long form
// is MIREL_KILLS=100), MIREL_SEED the seed of the kill moments.
#include <atomic>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <random>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include "games/farm/store/store_data.h"
#include "platform/content/content_system.h"
#include "platform/core/random.h"
#include "platform/net/sha256.h"
#include "platform/prefs/prefs_store.h"
#include "shell/save_ultil.h"
#include "tests/robustness/child_process.h"

namespace fs = std::filesystem;
using namespace engine;
using robustness::ChildProcess;

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return (*end || n < 0) ? fallback : int(n);
}

// The build's content pack on a local server that answers the catalogue at
// once and sends every object slowly, so the offline pack takes about three
// seconds to arrive and a kill lands in the middle of it.
class SlowPackServer {
public:
    SlowPackServer() {
        size_t total = 0, largest = 0;
        for (const auto& entry : fs::recursive_directory_iterator(MIREL_PACK_DIR)) {
            if (!entry.is_regular_file()) continue;
            std::string path = "/" + fs::relative(entry.path(), MIREL_PACK_DIR).generic_string();
            files[path] = robustness::ReadText(entry.path().string());
            if (path.rfind("/objects/", 0) == 0) {
                total += files[path].size();
                largest = std::max(largest, files[path].size());
            }
        }
        // Four objects travel at once; 20 ms between chunks.
        const double perConnection = double(std::max(largest, total / 4)) / 3.0;
        chunk = std::max<size_t>(64, size_t(perConnection * 0.02));
        server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            auto it = files.find(req.path);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            const std::string* body = &it->second;
            if (req.path.rfind("/objects/", 0) != 0) {
                res.set_content(*body, "application/json");
                return;
            }
            res.set_content_provider(body->size(), "application/octet-stream",
                                     [this, body](size_t offset, size_t length, httplib::DataSink& sink) {
                                         size_t n = std::min(length, chunk);
                                         sink.write(body->data() + offset, n);
                                         std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                         return !stopping.load();
                                     });
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SlowPackServer() {
        stopping = true;
        server.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    std::map<std::string, std::string> files;
    size_t chunk = 64;
    std::atomic<bool> stopping{false};
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

class DataFolder {
public:
    explicit DataFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("mirel-kill-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~DataFolder() {
        if (!::testing::Test::HasFailure()) fs::remove_all(path);
    }
    fs::path path;
    int launches = 0; // the launch count seen last
};

// Everything a kill must leave sound. `when` names the moment for messages.
// Presence is only asked after a launch: the content system's start-up
// repair is the launch's to do.
void CheckData(DataFolder& data, const std::string& when, bool afterLaunch) {
    SCOPED_TRACE(when);
    // Objects first, before any start-up repair could tidy them away.
    const fs::path objects = data.path / "content-cache" / "objects";
    if (fs::exists(objects))
        for (const auto& entry : fs::directory_iterator(objects)) {
            std::string name = entry.path().filename().string();
            if (!Sha256::IsHexDigest(name)) continue; // stray names are the repair's to remove
            EXPECT_EQ(Sha256::Of(robustness::ReadText(entry.path().string())), name)
                << "a cached object does not hold the bytes its name says";
        }

    PrefsStore store;
    ASSERT_TRUE(store.Open(data.path.string())) << "the store does not open";

    if (store.HasKey(com::wrenlet::mirel::farm::StoreData::kKey)) {
        EXPECT_EQ(store.KeyKind(com::wrenlet::mirel::farm::StoreData::kKey), PrefKind::String);
        com::wrenlet::mirel::farm::FarmData farm;
        std::string why;
        auto read = com::wrenlet::mirel::farm::StoreData::Read(
            store.GetString(com::wrenlet::mirel::farm::StoreData::kKey), 0, farm, why);
        EXPECT_NE(read, com::wrenlet::mirel::farm::StoreData::ReadResult::Broken) << "StoreData: " << why;
    }

    int launches = store.GetInt("GameOpen", 0);
    EXPECT_GE(launches, data.launches) << "the launch count went back";
    data.launches = std::max(launches, data.launches);
    if (!afterLaunch) return;

    ContentSettings settings;
    settings.builtInFolder = MIREL_PACK_DIR;
    settings.baseAddress = std::string("file://") + MIREL_PACK_DIR;
    settings.cacheFolder = (data.path / "content-cache").string();
    ContentSystem content(settings);
    for (int i = 0; i < 2000 && content.FetchingCatalogue(); ++i) {
        content.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const Catalogue* catalogue = content.CurrentCatalogue();
    ASSERT_NE(catalogue, nullptr);
    const std::string prefix = SaveUltil::LocalLoadKey("");
    for (const std::string& key : store.Keys()) {
        if (key.rfind(prefix, 0) != 0 || store.GetInt(key, 0) != 1) continue;
        std::string scene = key.substr(prefix.size());
        // Names the catalogue does not hold have no content to verify.
        if (!catalogue->scenes.count(scene)) continue;
        EXPECT_TRUE(content.IsPresent(scene)) << scene << " is marked as on the device but its content is not";
    }
}

bool OfflinePackPresent(const DataFolder& data) {
    ContentSettings settings;
    settings.builtInFolder = MIREL_PACK_DIR;
    settings.baseAddress = std::string("file://") + MIREL_PACK_DIR;
    settings.cacheFolder = (data.path / "content-cache").string();
    ContentSystem content(settings);
    for (int i = 0; i < 2000 && content.FetchingCatalogue(); ++i) {
        content.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return content.IsPresent("offline");
}

// Lines the game logged at error level, from its output.
std::string ErrorLines(const std::string& output) {
    std::string lines;
    size_t at = 0;
    while ((at = output.find("error: ", at)) != std::string::npos) {
        if (at == 0 || output[at - 1] == '\n') lines += output.substr(at, output.find('\n', at) - at) + "\n";
        at += 7;
    }
    return lines;
}

// Objects cached and downloads in flight, as a kill left them.
std::pair<int, int> CacheState(const DataFolder& data) {
    auto count = [](const fs::path& p) {
        int n = 0;
        if (fs::exists(p))
            for ([[maybe_unused]] const auto& e : fs::directory_iterator(p)) ++n;
        return n;
    };
    return {count(data.path / "content-cache" / "objects"), count(data.path / "content-cache" / "tmp")};
}

std::string Tail(const std::string& text, size_t n = 3000) { return text.size() > n ? text.substr(text.size() - n) : text; }

} // namespace

TEST(KillTest, KilledAtRandomMomentsInPlayAndInADownloadTheGameComesBackWhole) {
    const int kills = EnvInt("MIREL_KILLS", 6);
    const int seed = EnvInt("MIREL_SEED", 1);
    Random rng(std::uint64_t(seed) * 7919 + 1);
    SlowPackServer server;
    DataFolder play("play");
    std::vector<std::unique_ptr<DataFolder>> downloads;
    downloads.push_back(std::make_unique<DataFolder>("download-0"));
    int downloadKills = 0, playKills = 0;

    for (int round = 0; round < kills; ++round) {
        const bool download = round % 2 == 1;
        DataFolder& data = download ? *downloads.back() : play;
        // Start-up, the first scenes and play, or the download's start, middle and end.
        const int waitMillis = download ? rng.Range(150, 5000) : rng.Range(20, 3000);
        const std::string when = std::string(download ? "download" : "play") + " round " + std::to_string(round) +
                                 ", killed after " + std::to_string(waitMillis) + " ms";
        SCOPED_TRACE(when);

        std::vector<std::string> args = {MIREL_EXE, "--headless", "--monkey", "100000000", "--seed",
                                         std::to_string(seed * 1000 + round), "--data-dir", data.path.string()};
        if (download) {
            args.insert(args.end(), {"--content", server.Base(), "--set", "monkey.fetch=offline"});
        }
        const std::string log = (data.path / ("run-" + std::to_string(round) + ".log")).string();
        ChildProcess child;
        ASSERT_TRUE(child.Start(args, log));
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMillis));
        ASSERT_TRUE(child.Kill()) << "the game stopped before it was killed:\n" << Tail(robustness::ReadText(log));
        ++(download ? downloadKills : playKills);
        if (download) {
            auto [cached, inFlight] = CacheState(data);
            std::printf("kill test: %s: %d objects cached, %d partial\n", when.c_str(), cached, inFlight);
        }
        CheckData(data, "as the kill left it", false);
        if (HasFatalFailure()) return;

        // The next launch: it starts, repairs what it must, and leaves all of it sound.
        std::vector<std::string> again = {MIREL_EXE, "--headless", "--frames", "120", "--seed", "1", "--data-dir",
                                          data.path.string()};
        if (download) again.insert(again.end(), {"--content", server.Base()});
        std::string output;
        const int launchesBefore = data.launches;
        int code = robustness::RunProgram(again, 120, output);
        EXPECT_EQ(code, 0) << Tail(output);
        EXPECT_EQ(ErrorLines(output), "") << "the launch after the kill logged errors";
        CheckData(data, "after the next launch", true);
        EXPECT_GT(data.launches, launchesBefore) << "the launch after the kill was not counted";
        if (HasFatalFailure()) return;

        // Once a folder holds the whole pack, later download rounds need one that does not.
        if (download && OfflinePackPresent(data))
            downloads.push_back(std::make_unique<DataFolder>("download-" + std::to_string(downloads.size())));
    }
    RecordProperty("kills", playKills + downloadKills);
    std::printf("kill test: %d kills in play, %d in a download, %zu download folders\n", playKills, downloadKills,
                downloads.size());
}

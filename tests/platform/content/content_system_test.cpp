/*
 * Drives ContentSystem from catalogue to scene loading against a local HTTP server that can be
 * slowed, stopped or told to misbehave. Requests return handles that finish only as the system is
 * polled, so the tests pump it until a handle is done and then check its status, the log, the
 * cache folder and the server's request counts. A second system on the same cache folder stands
 * for the next run of the app. Failures are checked for what they leave behind as well as for
 * their message: no partial file, and no label counted as present.
 */
#include "platform/content/content_system.h"

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/net/sha256.h"
#include "tests/platform/content/content_fixture.h"

using namespace engine;
using namespace content_testing;
using testing_http::Fault;

namespace {

// Shared ground for the tests: one temporary folder, one served pack and one log capture for each
// test. The member order matters, because served builds its sources and pack inside dir and so
// needs it constructed first.
class ContentSystemTest : public ::testing::Test {
protected:
    ContentSystemTest() : dir("content"), served(dir.Path()) {}

    // Each call uses the same cache folder, so destroying one system and making another acts as a
    // restart with the cache kept.
    std::unique_ptr<ContentSystem> MakeSystem() {
        return std::make_unique<ContentSystem>(served.Settings(dir.Path() / "cache"));
    }
    template <class Pred>
    bool Pump(ContentSystem& system, Pred done, double seconds = 15) {
        // False means the time ran out before the condition held, so callers assert on the result
        // instead of hanging.
        return PumpUntil([&] { system.Poll(); }, done, seconds);
    }
    // Waits for the catalogue, then answers the size query.
    long long SizeOf(ContentSystem& system, const std::string& address) {
        // A size that cannot be given is recorded as a test failure, but the function still
        // returns a number. ASSERT cannot be used here, as it needs a function returning void.
        auto q = system.GetDownloadSize(address);
        EXPECT_TRUE(Pump(system, [&] { return q->IsDone(); }));
        EXPECT_TRUE(q->Ok()) << q->Error();
        return q->Bytes();
    }
    // Waits for the end of the download, not for its success: a failed one is returned too, and
    // callers check the status they expect.
    std::shared_ptr<ContentDownload> Download(ContentSystem& system, const std::string& address) {
        auto d = system.DownloadDependencies(address);
        EXPECT_TRUE(Pump(system, [&] { return d->IsDone(); })) << address;
        return d;
    }
    // What must hold after any failed download: nothing half-written, nothing counted.
    void ExpectNothingKeptOf(ContentSystem& system, const std::string& label) {
        // Whole objects may stay after a failure. When moo.bin fails, FarmScene.json may already
        // be in the cache, which is fine as long as its bytes hash to its name; the label must
        // still not count as present.
        EXPECT_FALSE(system.IsPresent(label));
        EXPECT_TRUE(FilesBelow(dir.Path() / "cache/tmp").empty());
        for (const std::string& f : FilesBelow(dir.Path() / "cache/objects")) {
            std::string bytes = ReadFile(dir.Path() / "cache/objects" / f);
            EXPECT_EQ(Sha256::Of(bytes), f) << "unverified object kept";
        }
    }
    long long FarmBytes() const {
        return served.File("scenes/FarmScene.json").size + served.File("sounds/moo.bin").size;
    }

    TempFolder dir;
    ServedPack served;
    LogCapture log;
};

} // namespace

TEST_F(ContentSystemTest, DownloadsALabelWithProgressThenServesItFromTheCache) {
    auto system = MakeSystem();
    EXPECT_EQ(SizeOf(*system, "farm"), FarmBytes()); // the common template is built in
    EXPECT_FALSE(system->IsPresent("farm"));

    // Sends in small pieces, so that polling can see the download under way. The 300000 bytes of
    // moo.bin make 19 pieces of 16 KiB; sent at full speed, progress could jump from 0 to 1
    // between two polls.
    served.server.SetPacing(16 * 1024, 1);
    auto d = system->DownloadDependencies("farm");
    std::vector<float> fractions;
    ASSERT_TRUE(Pump(*system, [&] {
        // Sampled after each poll, the last time when the download is done, so the list covers the
        // whole run for the two checks below.
        fractions.push_back(d->PercentComplete());
        return d->IsDone();
    }));
    EXPECT_EQ(d->Status(), DownloadStatus::Succeeded) << d->Error();
    EXPECT_EQ(d->BytesNeeded(), FarmBytes());
    EXPECT_FLOAT_EQ(d->PercentComplete(), 1.0f);
    for (size_t i = 1; i < fractions.size(); ++i) EXPECT_GE(fractions[i], fractions[i - 1]);
    EXPECT_GT(std::count_if(fractions.begin(), fractions.end(), [](float f) { return f > 0 && f < 1; }), 0)
        << "no fraction between 0 and 1 was seen";

    EXPECT_TRUE(system->IsPresent("farm"));
    EXPECT_TRUE(system->IsPresent("FarmScene"));
    EXPECT_FALSE(system->IsPresent("car"));
    // Only missing bytes count: farm is now complete and costs 0, and offline, which covers both
    // games, costs just the two car files.
    EXPECT_EQ(SizeOf(*system, "farm"), 0);
    EXPECT_EQ(SizeOf(*system, "offline"), served.File("scenes/CarCare.json").size + served.File("art/car.bin").size);
    std::string bytes, error;
    ASSERT_TRUE(system->Read("sounds/moo.bin", bytes, error)) << error;
    EXPECT_EQ(bytes, ReadFile(served.sources / "games/farm/sounds/moo.bin"));
    EXPECT_TRUE(system->Exists("scenes/FarmScene.json"));
    // The catalogue lists this file, but Exists answers for what can be read now, and car has not
    // been downloaded.
    EXPECT_FALSE(system->Exists("scenes/CarCare.json"));
    EXPECT_FALSE(system->Read("scenes/CarCare.json", bytes, error));
    EXPECT_NE(error.find("not downloaded"), std::string::npos) << error;
    EXPECT_TRUE(FilesBelow(dir.Path() / "cache/tmp").empty());

    // The next run trusts the cache and asks the server for nothing but the catalogue.
    system.reset();
    // Counted after the first system is gone, so that none of its requests can slip into the
    // difference. The one request allowed below is the new system's catalogue fetch.
    int before = served.server.TotalRequests();
    auto again = MakeSystem();
    EXPECT_EQ(SizeOf(*again, "farm"), 0);
    auto d2 = Download(*again, "farm");
    EXPECT_EQ(d2->Status(), DownloadStatus::Succeeded);
    EXPECT_EQ(served.server.TotalRequests(), before + 1);
}

TEST_F(ContentSystemTest, AddressesMayBeLabelsScenesOrSceneFiles) {
    auto system = MakeSystem();
    // A label, a scene name and a scene file path lead to the same label, so all three cost the
    // same. Downloading by scene path below therefore brings in the whole car label, art included.
    EXPECT_EQ(SizeOf(*system, "CarCare"), SizeOf(*system, "car"));
    EXPECT_EQ(SizeOf(*system, "scenes/CarCare.json"), SizeOf(*system, "car"));
    auto d = Download(*system, "scenes/CarCare.json");
    EXPECT_EQ(d->Status(), DownloadStatus::Succeeded) << d->Error();
    EXPECT_TRUE(system->IsPresent("car"));
}

TEST_F(ContentSystemTest, BuiltInContentIsPresentWithoutAnyDownload) {
    served.server.Stop(); // not even the catalogue can be had
    auto system = MakeSystem();
    // The fetch has to give up first, so the checks below see the system after it has settled for
    // the built-in catalogue.
    EXPECT_TRUE(Pump(*system, [&] { return !system->FetchingCatalogue(); }));
    EXPECT_TRUE(system->IsPresent("base"));
    EXPECT_TRUE(system->IsPresent("home"));
    EXPECT_EQ(SizeOf(*system, "base"), 0);
    std::string bytes, error;
    EXPECT_TRUE(system->Read("templates/Star.json", bytes, error)) << error;
    EXPECT_TRUE(system->Read("scenes/home.json", bytes, error)) << error;
    EXPECT_FALSE(system->IsPresent("farm"));
    EXPECT_TRUE(FilesBelow(dir.Path() / "cache/objects").empty()); // built-in bytes are not copied
}

TEST_F(ContentSystemTest, EveryFaultEndsFailedWithALogLineAndNothingPresent) {
    struct Case {
        const char* name;
        Fault fault;
        const char* logged; // a fragment of the failure line
    };
    const Case cases[] = {
        {"not found", Fault::NotFound, "not found"},
        {"corrupted", Fault::Corrupt, "do not match the hash"},
        {"truncated", Fault::Truncate, "truncated"},
        {"longer than the catalogue says", Fault::Oversize, "more bytes than the catalogue"},
        {"stalled connection", Fault::Stall, "timed out"},
        {"server error every time", Fault::ServerError, "HTTP 503"},
        {"redirected elsewhere", Fault::Redirect, "redirects are not followed"},
    };
    // Nothing needs to answer at the target, since the expected error is the refusal to follow the
    // redirect at all.
    served.server.redirectTarget = "http://127.0.0.2:9/elsewhere";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts cold. Objects or a log line left from the case before could otherwise
        // satisfy the checks of this one.
        fs::remove_all(dir.Path() / "cache");
        log.Clear();
        // Only moo.bin is faulty, while FarmScene.json downloads normally. That makes each case a
        // label with one good and one bad file, and the error has to name the bad one.
        served.server.SetFault(served.ObjectPathOf("sounds/moo.bin"), c.fault);
        auto system = MakeSystem();
        auto d = Download(*system, "farm");
        EXPECT_EQ(d->Status(), DownloadStatus::Failed);
        EXPECT_NE(d->Error().find(c.logged), std::string::npos) << d->Error();
        EXPECT_NE(d->Error().find("sounds/moo.bin"), std::string::npos) << d->Error();
        EXPECT_TRUE(log.Contains("download of 'farm' failed")) << c.name;
        EXPECT_LT(d->PercentComplete(), 1.0f);
        ExpectNothingKeptOf(*system, "farm");
        // The failed file is still owed, so a new size query must not answer 0.
        EXPECT_GT(SizeOf(*system, "farm"), 0);
        served.server.SetFault(served.ObjectPathOf("sounds/moo.bin"), Fault::None);
    }
}

TEST_F(ContentSystemTest, ATransferCutOffHalfwayResumesWhereItStopped) {
    const std::string moo = served.ObjectPathOf("sounds/moo.bin");
    // The fault applies once, so the first transfer breaks off and the second attempt runs
    // undisturbed.
    served.server.SetFault(moo, Fault::DropHalfway, 1);
    auto system = MakeSystem();
    auto d = Download(*system, "farm");
    EXPECT_EQ(d->Status(), DownloadStatus::Succeeded) << d->Error();
    auto ranges = served.server.Ranges(moo);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0], "");
    // The retry asks only for the rest. The first request carried no range and delivered half of
    // 300000 bytes, so the second asks for "bytes=150000-".
    EXPECT_EQ(ranges[1], "bytes=" + std::to_string(served.File("sounds/moo.bin").size / 2) + "-");
    EXPECT_TRUE(log.Contains("attempt 1 of 3 failed"));
    EXPECT_TRUE(system->IsPresent("farm"));
}

TEST_F(ContentSystemTest, AServerWithoutRangesOrWithAPassingFaultStillDelivers) {
    const std::string moo = served.ObjectPathOf("sounds/moo.bin");
    // Combines a transfer cut halfway with a server set to ignore ranges: the download must
    // succeed even where it cannot resume from the bytes it already has.
    served.server.SetFault(moo, Fault::DropHalfway, 1);
    auto system = MakeSystem();
    served.server.SetFaultForAll(Fault::NoRanges);
    auto d = Download(*system, "farm");
    EXPECT_EQ(d->Status(), DownloadStatus::Succeeded) << d->Error();
    served.server.SetFaultForAll(Fault::None);

    // A corrupted copy is used up by one attempt. Its bytes cannot be resumed from, so success
    // here means the object was fetched again from the beginning.
    served.server.SetFault(served.ObjectPathOf("art/car.bin"), Fault::Corrupt, 1);
    auto car = Download(*system, "car");
    EXPECT_EQ(car->Status(), DownloadStatus::Succeeded) << car->Error(); // a fresh start after a bad copy
    EXPECT_TRUE(system->IsPresent("offline"));
}

TEST_F(ContentSystemTest, TheServerGoingAwayMidDownloadFailsIt) {
    // At 8 KiB every 5 ms moo.bin needs about 0.18 seconds, long enough to stop the server while
    // it is still being sent.
    served.server.SetPacing(8 * 1024, 5);
    auto system = MakeSystem();
    auto d = system->DownloadDependencies("farm");
    // Waits for the first bytes, so that the stop hits a running download and not one that has yet
    // to start.
    ASSERT_TRUE(Pump(*system, [&] { return d->BytesDone() > 0; }));
    served.server.Stop();
    ASSERT_TRUE(Pump(*system, [&] { return d->IsDone(); }));
    EXPECT_EQ(d->Status(), DownloadStatus::Failed);
    EXPECT_TRUE(log.Contains("download of 'farm' failed"));
    ExpectNothingKeptOf(*system, "farm");
}

TEST_F(ContentSystemTest, BrokenCataloguesFailEveryRequestWhenNothingElseIsAtHand) {
    std::string catalogue = ReadFile(served.pack / "catalogue.json");
    std::string badHash = catalogue;
    const std::string hash = served.File("sounds/moo.bin").hash;
    // The text stays valid JSON of the right shape, so only the check of the digest itself can
    // refuse it. Used unchecked as a file name, this value would lead out of the objects folder.
    badHash.replace(badHash.find(hash), hash.size(), "../../../../etc/passwd");
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"does not parse", catalogue.substr(0, catalogue.size() / 2), "not valid JSON"},
        {"lists a bad hash", badHash, "is not a SHA-256 digest"},
        {"is not a catalogue", "[1, 2, 3]", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        served.server.Put("/pack/catalogue.json", c.text);
        auto settings = served.Settings(dir.Path() / "cache");
        settings.builtInFolder.clear(); // a first run with nothing shipped either
        ContentSystem system(settings);
        // Both requests are made before the catalogue's fate is known. They have to wait for it
        // and then end with an error; leaving them pending would run into the pump's time limit.
        auto size = system.GetDownloadSize("farm");
        auto d = system.DownloadDependencies("farm");
        ASSERT_TRUE(Pump(system, [&] { return size->IsDone() && d->IsDone(); }));
        EXPECT_FALSE(size->Ok());
        EXPECT_EQ(d->Status(), DownloadStatus::Failed);
        EXPECT_NE(d->Error().find(c.logged), std::string::npos) << d->Error();
        EXPECT_TRUE(log.Contains("rejected")) << c.name;
        EXPECT_FALSE(system.IsPresent("farm"));
        // A rejected catalogue on disk would be picked up by the next run as the one kept from
        // before.
        EXPECT_FALSE(fs::exists(dir.Path() / "cache/catalogue.json")); // never kept
    }
}

TEST_F(ContentSystemTest, ABrokenCatalogueDoesNotReplaceTheOneKeptFromAnEarlierRun) {
    {
        auto system = MakeSystem();
        EXPECT_EQ(Download(*system, "farm")->Status(), DownloadStatus::Succeeded);
    }
    // Parses and has the form of a catalogue, but its one entry has no proper digest. It is
    // rejected as a whole, not taken over in part.
    served.server.Put("/pack/catalogue.json", "{\"format\": 1, \"files\": {\"a\": {\"hash\": \"zz\", \"size\": 1}}}");
    auto system = MakeSystem();
    EXPECT_EQ(SizeOf(*system, "farm"), 0);
    EXPECT_TRUE(log.Contains("rejected"));
    // The size alone would not show which catalogue is in use, because the built-in one lists the
    // same farm files. This log line does.
    EXPECT_TRUE(log.Contains("kept from an earlier run"));
    EXPECT_TRUE(system->IsPresent("farm"));
}

TEST_F(ContentSystemTest, OfflineWithAWarmCacheEverythingDownloadedStaysUsable) {
    {
        auto system = MakeSystem();
        ASSERT_EQ(Download(*system, "farm")->Status(), DownloadStatus::Succeeded);
    }
    // Stopped before the second system is made, so that system never reaches the server and has to
    // work from the catalogue and objects on disk.
    served.server.Stop();
    auto system = MakeSystem();
    EXPECT_EQ(SizeOf(*system, "farm"), 0);
    auto d = Download(*system, "farm");
    // With no bytes missing, a download succeeds without any transfer, so callers can ask for a
    // label offline without checking first.
    EXPECT_EQ(d->Status(), DownloadStatus::Succeeded) << d->Error();
    EXPECT_TRUE(system->IsPresent("farm"));
    std::string bytes, error;
    EXPECT_TRUE(system->Read("scenes/FarmScene.json", bytes, error)) << error;

    auto car = Download(*system, "car"); // never downloaded: cannot be had offline
    EXPECT_EQ(car->Status(), DownloadStatus::Failed);
    EXPECT_TRUE(log.Contains("download of 'car' failed"));
    // The farm objects are still in the cache and are allowed to be: the helper wants only car
    // absent, tmp empty and each remaining object intact.
    ExpectNothingKeptOf(*system, "car");
}

TEST_F(ContentSystemTest, OfflineWithAColdCacheNothingIsReportedAsDone) {
    served.server.Stop();
    {
        auto system = MakeSystem(); // the app's own catalogue still says what is missing
        // The size is known and not 0, although nothing can be fetched. Knowing the catalogue must
        // not be mistaken for having the files.
        EXPECT_EQ(SizeOf(*system, "farm"), FarmBytes());
        auto d = Download(*system, "farm");
        EXPECT_EQ(d->Status(), DownloadStatus::Failed);
        EXPECT_NE(d->Error().find("connection"), std::string::npos) << d->Error();
        ExpectNothingKeptOf(*system, "farm");
    }
    // Uses the same cache folder as the system above. That one left no catalogue there, as the
    // built-in catalogue is not saved to the cache, so this system has none from any source.
    auto settings = served.Settings(dir.Path() / "cache");
    settings.builtInFolder.clear();
    ContentSystem bare(settings); // and without one, sizes are unknown, never 0
    auto size = bare.GetDownloadSize("farm");
    auto d = bare.DownloadDependencies("farm");
    ASSERT_TRUE(Pump(bare, [&] { return size->IsDone() && d->IsDone(); }));
    EXPECT_FALSE(size->Ok());
    EXPECT_NE(size->Error().find("no content catalogue"), std::string::npos) << size->Error();
    EXPECT_EQ(d->Status(), DownloadStatus::Failed);
    EXPECT_TRUE(log.Contains("cannot fetch the catalogue"));
}

TEST_F(ContentSystemTest, TwoDownloadsOfOneLabelShareTheTransfers) {
    served.server.SetPacing(16 * 1024, 1);
    auto system = MakeSystem();
    auto first = system->DownloadDependencies("farm");
    auto second = system->DownloadDependencies("farm");
    // The label offline includes farm, so all three downloads need moo.bin, and only this one
    // needs car.bin.
    auto everything = system->DownloadDependencies("offline");
    ASSERT_TRUE(Pump(*system, [&] { return first->IsDone() && second->IsDone() && everything->IsDone(); }));
    for (auto* d : {&first, &second, &everything}) EXPECT_EQ((*d)->Status(), DownloadStatus::Succeeded) << (*d)->Error();
    // One request for three downloads: later ones join a transfer already under way instead of
    // starting their own.
    EXPECT_EQ(served.server.Requests(served.ObjectPathOf("sounds/moo.bin")), 1);
    EXPECT_EQ(served.server.Requests(served.ObjectPathOf("art/car.bin")), 1);
    EXPECT_TRUE(system->IsPresent("offline"));
}

TEST_F(ContentSystemTest, ReleasingStopsADownloadButNotAnotherThatSharesIt) {
    // Slow enough to release in the middle: at 4 KiB every 5 ms car.bin takes about 0.15 seconds
    // and moo.bin about 0.37.
    served.server.SetPacing(4 * 1024, 5);
    auto system = MakeSystem();
    auto kept = system->DownloadDependencies("farm");
    auto dropped = system->DownloadDependencies("farm");
    auto alone = system->DownloadDependencies("car");
    ASSERT_TRUE(Pump(*system, [&] { return kept->BytesDone() > 0 && alone->BytesDone() > 0; }));
    // Shares its transfers with kept, so releasing it may end only its own handle; stopping the
    // transfer would fail kept as well.
    dropped->Release();
    alone->Release();
    // A second release must change nothing.
    alone->Release();
    // Releasing fails the handle at once, with no poll in between.
    EXPECT_EQ(alone->Status(), DownloadStatus::Failed);
    EXPECT_NE(alone->Error().find("released"), std::string::npos);
    system->Poll();
    ASSERT_TRUE(Pump(*system, [&] { return kept->IsDone(); }));
    EXPECT_EQ(kept->Status(), DownloadStatus::Succeeded) << kept->Error();
    EXPECT_EQ(dropped->Status(), DownloadStatus::Failed);
    EXPECT_TRUE(system->IsPresent("farm"));
    EXPECT_FALSE(system->IsPresent("car"));
    EXPECT_TRUE(FilesBelow(dir.Path() / "cache/tmp").empty()); // the car's partial file is gone
    kept->Release(); // after success: nothing changes
    EXPECT_EQ(kept->Status(), DownloadStatus::Succeeded);
}

TEST_F(ContentSystemTest, DiskWriteFailuresFailTheDownload) {
    {
        // A disk that fills up mid-object: writes past the limit fail (EFBIG).
        auto system = MakeSystem();
        // The limit set below holds for the whole process, and a fetched catalogue is written to
        // disk too. Waiting for it first leaves the object writes as the ones to fail.
        ASSERT_TRUE(Pump(*system, [&] { return !system->FetchingCatalogue(); }));
        struct rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with EFBIG, which is the error under test.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Lowers only the soft limit, which an ordinary process may raise again up to the hard
        // one. At 65536 bytes the small scene file fits and the 300000 of moo.bin do not.
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        auto d = system->DownloadDependencies("farm");
        // The result is kept in a variable because a failed ASSERT leaves the test at once, and
        // the limit and signal handler would then stay changed for the tests after it.
        bool finished = Pump(*system, [&] { return d->IsDone(); });
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        ASSERT_TRUE(finished);
        EXPECT_EQ(d->Status(), DownloadStatus::Failed);
        EXPECT_NE(d->Error().find("cannot write"), std::string::npos) << d->Error();
        ExpectNothingKeptOf(*system, "farm");
    }
    {
        // A cache folder that cannot be made at all.
        fs::remove_all(dir.Path() / "cache");
        WriteFile(dir.Path() / "cache", "a file in the way");
        log.Clear();
        auto system = MakeSystem();
        EXPECT_TRUE(log.Contains("cannot be created"));
        auto d = Download(*system, "farm");
        EXPECT_EQ(d->Status(), DownloadStatus::Failed);
        EXPECT_NE(d->Error().find("cannot be used"), std::string::npos) << d->Error();
        EXPECT_FALSE(system->IsPresent("farm"));
        // Built-in content is read from the pack folder, so it stays usable without any cache.
        EXPECT_TRUE(system->IsPresent("base"));
    }
}

TEST_F(ContentSystemTest, AfterACrashTheCacheIsRepairedAndDamageIsFetchedAgain) {
    {
        auto system = MakeSystem();
        ASSERT_EQ(Download(*system, "offline")->Status(), DownloadStatus::Succeeded);
    }
    const fs::path objects = dir.Path() / "cache/objects";
    const auto& moo = served.File("sounds/moo.bin");
    const auto& car = served.File("art/car.bin");
    // What a kill could leave, and what a damaged disk could do.
    WriteFile(dir.Path() / "cache/tmp" / (car.hash + ".1.1.part"), "partial");
    // Cut from 300000 bytes to 1000, so the size already gives it away at start-up. The car object
    // below keeps its size and differs in one bit, which only hashing can find.
    WriteFile(objects / moo.hash, ReadFile(objects / moo.hash).substr(0, 1000));
    std::string carBytes = ReadFile(objects / car.hash);
    carBytes[10] ^= 1;
    WriteFile(objects / car.hash, carBytes);

    // Construction alone repairs the cache: tmp is checked right after it, before any poll.
    auto system = MakeSystem();
    EXPECT_TRUE(FilesBelow(dir.Path() / "cache/tmp").empty());
    // FarmScene.json is intact and costs nothing, so what is owed for farm is exactly moo.bin.
    EXPECT_EQ(SizeOf(*system, "farm"), moo.size); // the short object is not counted
    EXPECT_TRUE(system->IsPresent("car"));        // same size: only a read can tell
    std::string bytes, error;
    EXPECT_FALSE(system->Read("art/car.bin", bytes, error));
    EXPECT_NE(error.find("does not match its hash"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("art/car.bin"));
    EXPECT_FALSE(system->IsPresent("car")); // the read removed it
    // Fetches both damaged objects again, the short one dropped at start-up and the altered one
    // removed by the read above.
    EXPECT_EQ(Download(*system, "offline")->Status(), DownloadStatus::Succeeded);
    EXPECT_TRUE(system->Read("art/car.bin", bytes, error)) << error;
    EXPECT_EQ(bytes, ReadFile(served.sources / "games/car/art/car.bin"));
}

TEST_F(ContentSystemTest, UnknownAddressesFailWithALogLine) {
    auto system = MakeSystem();
    auto size = system->GetDownloadSize("Nowhere");
    auto d = system->DownloadDependencies("Nowhere");
    ASSERT_TRUE(Pump(*system, [&] { return size->IsDone() && d->IsDone(); }));
    EXPECT_FALSE(size->Ok());
    EXPECT_EQ(d->Status(), DownloadStatus::Failed);
    EXPECT_TRUE(log.Contains("unknown content address 'Nowhere'"));
    EXPECT_FALSE(system->IsPresent("Nowhere"));
    std::string bytes, error;
    // The path climbs out of the content folder. Only paths listed in the catalogue can be read,
    // so it fails like any other unknown name.
    EXPECT_FALSE(system->Read("../catalogue.json", bytes, error));
    EXPECT_FALSE(system->Read("scenes/Nowhere.json", bytes, error));
    EXPECT_NE(error.find("not in the catalogue"), std::string::npos);
}

TEST_F(ContentSystemTest, OnlyTheBaseAddressIsAskedForAnything) {
    auto system = MakeSystem();
    ASSERT_EQ(Download(*system, "offline")->Status(), DownloadStatus::Succeeded);
    int underBase = served.server.Requests("/pack/catalogue.json");
    // Adds up the requests for each address the catalogue allows. A request anywhere else would
    // raise the server's total above this sum.
    for (auto& [path, f] : served.catalogue.files) underBase += served.server.Requests("/pack/objects/" + f.hash);
    EXPECT_EQ(served.server.TotalRequests(), underBase);
}

namespace {

// Builds each object a scene file lists, reading the file through a FileSource.
class SceneFilesFrom : public SceneLoader {
public:
    // Keeps a reference, so the source must outlive the loader.
    explicit SceneFilesFrom(const FileSource& source) : source(source) {}
    bool HasScene(const std::string& name) const override { return source.Exists("scenes/" + name + ".json"); }
    bool BuildScene(const std::string& name, Scene& scene, std::string& error) override {
        std::string bytes;
        if (!source.Read("scenes/" + name + ".json", bytes, error)) return false;
        // With exceptions turned off, bad JSON comes back as a discarded value and becomes an
        // ordinary load error.
        auto j = nlohmann::json::parse(bytes, nullptr, false);
        if (j.is_discarded()) {
            error = "bad scene file";
            return false;
        }
        // An object without an "objects" entry builds an empty scene, since indexing adds a null
        // that loops zero times.
        for (auto& o : j["objects"]) scene.GetWorld().CreateObject(o["name"].get<std::string>());
        return true;
    }

private:
    const FileSource& source;
};

} // namespace

TEST_F(ContentSystemTest, ScenesLoadOnlyOnceTheyArePresent) {
    auto system = MakeSystem();
    World world;
    SceneFilesFrom loader(*system);
    world.SetSceneLoader(&loader);
    ASSERT_TRUE(Pump(*system, [&] { return !system->FetchingCatalogue(); }));

    auto home = system->LoadScene(world, "home", LoadMode::Single);
    // Loading finishes in the world's step, so the status is checked only after it.
    world.Step(1 / 60.f);
    ASSERT_EQ(home->status, LoadStatus::Succeeded) << home->error;
    EXPECT_NE(world.Find("Title"), nullptr);

    auto early = system->LoadScene(world, "FarmScene", LoadMode::Additive);
    // Refused right away, without a step: the file is in the catalogue but not yet downloaded.
    EXPECT_EQ(early->status, LoadStatus::Failed);
    EXPECT_NE(early->error.find("not on the device"), std::string::npos);
    EXPECT_TRUE(log.Contains("cannot load scene 'FarmScene'"));
    // A label can hold several scenes or none, so it is a valid address for downloading but not
    // for loading.
    auto label = system->LoadScene(world, "farm", LoadMode::Additive);
    EXPECT_EQ(label->status, LoadStatus::Failed);
    EXPECT_NE(label->error.find("label"), std::string::npos);

    ASSERT_EQ(Download(*system, "farm")->Status(), DownloadStatus::Succeeded);
    auto farm = system->LoadScene(world, "scenes/FarmScene.json", LoadMode::Additive);
    world.Step(1 / 60.f);
    ASSERT_EQ(farm->status, LoadStatus::Succeeded) << farm->error;
    EXPECT_EQ(world.ActiveScene()->Name(), "FarmScene");
    EXPECT_NE(world.Find("Plot1"), nullptr);
    EXPECT_NE(world.Find("Title"), nullptr); // additive: home stays open
}

TEST_F(ContentSystemTest, RunsAsASystemOfTheWorld) {
    World world;
    auto* system = world.AddSystem(MakeSystem());
    auto d = system->DownloadDependencies("car");
    // Nothing calls Poll here. Once added to the world, the system has to be driven by the world's
    // step alone.
    ASSERT_TRUE(PumpUntil([&] { world.Step(1 / 60.f); }, [&] { return d->IsDone(); }));
    EXPECT_EQ(d->Status(), DownloadStatus::Succeeded) << d->Error();
}

TEST_F(ContentSystemTest, TheBuildsPackIsServedThroughAFileUrl) {
    auto settings = served.Settings(dir.Path() / "cache");
    // The pack path is absolute and starts with a slash, so the address gets the three slashes of
    // a file URL without a host.
    settings.baseAddress = "file://" + served.pack.string();
    ContentSystem system(settings);
    auto size = system.GetDownloadSize("offline");
    ASSERT_TRUE(Pump(system, [&] { return size->IsDone(); }));
    EXPECT_TRUE(size->Ok()) << size->Error();
    EXPECT_GT(size->Bytes(), 0); // game labels are still copied into the cache
    auto d = system.DownloadDependencies("offline");
    ASSERT_TRUE(Pump(system, [&] { return d->IsDone(); }));
    EXPECT_EQ(d->Status(), DownloadStatus::Succeeded) << d->Error();
    EXPECT_TRUE(system.IsPresent("offline"));
    EXPECT_EQ(served.server.TotalRequests(), 0);

    // The catalogue still lists car.bin, but its object is gone from the pack. The cache is
    // emptied as well, as it holds a good copy from the download above that would hide the loss.
    fs::remove(served.pack / "objects" / served.File("art/car.bin").hash);
    fs::remove_all(dir.Path() / "cache");
    ContentSystem broken(settings);
    auto car = broken.DownloadDependencies("car");
    ASSERT_TRUE(Pump(broken, [&] { return car->IsDone(); }));
    EXPECT_EQ(car->Status(), DownloadStatus::Failed);
    EXPECT_NE(car->Error().find("not found"), std::string::npos) << car->Error();
}

TEST_F(ContentSystemTest, ACatalogueThatCouldNotBeFetchedIsTriedAgainLater) {
    // One failed answer is enough to end this fetch, although maxAttempts is 3. The next try comes
    // with a later request, not from a retry inside the fetch.
    served.server.SetFault("/pack/catalogue.json", Fault::ServerError, 1);
    auto settings = served.Settings(dir.Path() / "cache");
    // No waiting time between tries, so the very next request may start a new fetch.
    settings.catalogueRetrySeconds = 0;
    ContentSystem system(settings);
    ASSERT_TRUE(Pump(system, [&] { return !system.FetchingCatalogue(); }));
    EXPECT_TRUE(log.Contains("going on with the built-in catalogue"));
    // The fallback must not be saved as if it had been fetched; only the successful second fetch
    // writes this file.
    EXPECT_FALSE(fs::exists(dir.Path() / "cache/catalogue.json"));

    auto size = system.GetDownloadSize("farm"); // answered at once from what is at hand...
    EXPECT_TRUE(size->IsDone());
    EXPECT_TRUE(system.FetchingCatalogue()); // ...while the catalogue is fetched again
    ASSERT_TRUE(Pump(system, [&] { return !system.FetchingCatalogue(); }));
    EXPECT_TRUE(log.Contains("catalogue from " + served.Base()));
    EXPECT_TRUE(fs::exists(dir.Path() / "cache/catalogue.json"));
}

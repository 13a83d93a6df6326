/*
 * Runs the analytics system inside a test world and checks where logged events end up: a file with
 * one JSON object per line, the in-memory list, the trace, and batches posted to an HTTP collector
 * on the local machine. Tests that need frames to drive it hand the Analytics object to the world
 * with AddSystem and then pump; the others build it on the stack and look at what LogEvent does at
 * once. Worker and server threads take part, so values they share with the test are atomic or
 * guarded by a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/core/in_flight.h"
#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "platform/services/service_settings.h"
#include "tests/platform/services/service_test_world.h"

using namespace engine;

namespace {

// A collector on 127.0.0.1 that keeps what it was sent and answers with a
// status the test sets.
class Collector {
public:
    // The port is bound before the listening thread starts, so Url() is right as soon as the
    // constructor returns. The handler runs on the server's threads, which is why it takes the
    // lock before adding a body.
    Collector() {
        server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            bodies.push_back(req.body);
            res.status = status;
        });
        server.set_keep_alive_max_count(1); // no connection outlives its request
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    // stop() makes listen_after_bind return, and only then can join() finish. A std::thread
    // destroyed while still joinable would end the process.
    ~Collector() {
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/collect"; }
    // Returns a copy made under the lock, so the caller can index it while the server goes on
    // receiving.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex);
        return bodies;
    }
    // Atomic because a test changes it while the server thread may be reading it.
    std::atomic<int> status{200};

private:
    // Members are destroyed in reverse order, so the mutex and the bodies go before the thread and
    // the server. The join in the destructor body keeps the handler from using them after that.
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::vector<std::string> bodies;
};

// The parser throws on a malformed or blank line, so a damaged log fails the calling test instead
// of being skipped.
std::vector<nlohmann::json> Lines(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::istringstream in(svctest::ReadFile(file));
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

// With checkSeconds at 0 the dependency check has no delay to sit out. Tests that need a collector
// or a slow check change the returned copy.
AnalyticsSettings Local(const std::string& file) {
    AnalyticsSettings s;
    s.file = file;
    s.checkSeconds = 0;
    return s;
}

// A body without "events" gives an empty list, because indexing a missing key yields null and
// looping over null does nothing.
std::vector<std::string> EventNames(const std::string& body) {
    std::vector<std::string> names;
    nlohmann::json j = nlohmann::json::parse(body);
    for (auto& e : j["events"]) names.push_back(e["name"]);
    return names;
}

} // namespace

TEST(Analytics, EventsGoToTheFileInOrderWithTypedParameters) {
    svctest::ServiceWorld w;
    std::string file = w.folder.File("analytics.jsonl");
    {
        // The inner scope destroys this instance before the next one opens the same file, as two
        // runs in a row would.
        Analytics a(*w.world, Local(file));
        a.LogEvent("app_open");
        a.LogEvent("ad_impression", {{"ad_platform", std::string("LocalMediation")},
                                     {"value", 0.0015},
                                     {"level", 3LL},
                                     {"currency", std::string("USD")}});
    }
    {
        Analytics again(*w.world, Local(file)); // the next run appends
        again.LogEvent("PlayMode_FarmScene");
    }
    // Two events from the first instance plus one from the second make three. Had the second
    // truncated the file, one line would be left.
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "app_open");
    // An exact time can be expected only because the stamp does not come from the machine's clock.
    EXPECT_EQ(lines[0]["time"], "2027-01-01T00:00:00.000Z");
    EXPECT_EQ(lines[2]["name"], "PlayMode_FarmScene");
    auto& params = lines[1]["params"];
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0], nlohmann::json({{"name", "ad_platform"}, {"type", "string"}, {"value", "LocalMediation"}}));
    EXPECT_EQ(params[1]["type"], "double");
    EXPECT_DOUBLE_EQ(params[1]["value"].get<double>(), 0.0015);
    EXPECT_EQ(params[2]["type"], "int");
    EXPECT_EQ(params[3]["name"], "currency");
}

TEST(Analytics, TraceKeepsTheParameterOrder) {
    // "zeta" stands before "alpha" on purpose: nlohmann::json sorts object keys by default, so a
    // trace built through such an object would swap them.
    AnalyticsEvent e{"ad_max", {{"zeta", std::string("z")}, {"alpha", 1LL}, {"value", 0.5}}, 0};
    EXPECT_EQ(Analytics::TraceText(e), "ad_max {\"zeta\":\"z\",\"alpha\":1,\"value\":0.5}");
    EXPECT_EQ(Analytics::TraceText({"ClickToMode_FarmScene", {}, 0}), "ClickToMode_FarmScene {}");
}

// The dependency check answers on a worker thread; what it logs reaches the
// file at once and the trace on the main thread's next frame.
TEST(Analytics, DependencyCheckAnswersOnAWorkerThread) {
    svctest::ServiceWorld w;
    svctest::TraceRecorder trace;
    auto& a = *w.world->AddSystem(std::make_unique<Analytics>(*w.world, Local(w.folder.File("a.jsonl"))));
    std::atomic<bool> answered{false};
    std::thread::id answeredOn;
    a.CheckAndFixDependenciesAsync([&](bool available) {
        answeredOn = std::this_thread::get_id();
        if (available) a.LogEvent(AnalyticsNames::EventAppOpen);
        // Set last: once the main thread sees true in this atomic, the plain answeredOn written
        // before it can be read without a race.
        answered = true;
    });
    ASSERT_TRUE(w.PumpUntil([&] { return answered.load(); }));
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    w.Frames(1);
    EXPECT_EQ(trace.Count("event: app_open {}"), 1);
    EXPECT_EQ(Lines(w.folder.File("a.jsonl")).size(), 1u);
}

// A pending check counts as work in flight (headless runs give frames real
// time for it) until it answers or the run ends.
TEST(Analytics, ARunThatEndsCutsAPendingCheckShort) {
    svctest::ServiceWorld w;
    AnalyticsSettings s = Local("");
    s.checkSeconds = 60;
    bool called = false;
    // The count is compared with its value before the test, so work already in flight elsewhere
    // does not upset the result.
    const int before = InFlightCount();
    auto start = std::chrono::steady_clock::now();
    {
        // Leaving this scope destroys the object 60 seconds before its check is due. The
        // destructor has to give up the wait, drop the callback and release the in-flight count,
        // all within the 5 seconds allowed below.
        Analytics a(*w.world, s);
        a.CheckAndFixDependenciesAsync([&](bool) { called = true; });
        EXPECT_EQ(InFlightCount(), before + 1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(called);
    EXPECT_EQ(InFlightCount(), before);
}

TEST(Analytics, AnUnwritableFileKeepsEventsInMemory) {
    svctest::ServiceWorld w;
    LogCapture log;
    // A folder cannot be opened for writing as a file, which forces the failure without touching
    // permissions.
    Analytics a(*w.world, Local(w.folder.Path())); // a folder, not a file
    a.LogEvent("app_open");
    EXPECT_TRUE(log.Contains("cannot write"));
    ASSERT_EQ(a.Events().size(), 1u);
    EXPECT_EQ(a.Events()[0].name, "app_open");
}

TEST(Analytics, BatchesGoToTheCollectorFullOrAfterTheFlushTime) {
    svctest::ServiceWorld w;
    Collector collector;
    AnalyticsSettings s = Local("");
    s.collector = collector.Url();
    s.batch = 3;
    s.flushSeconds = 2;
    auto& a = *w.world->AddSystem(std::make_unique<Analytics>(*w.world, s));
    // Four events against a batch of three: a, b and c fill one batch that goes out at once, and d
    // stays queued until the 2 second flush time.
    for (const char* n : {"a", "b", "c", "d"}) a.LogEvent(n);
    ASSERT_TRUE(w.PumpUntil([&] { return a.BatchesSent() == 1; }));
    EXPECT_EQ(EventNames(collector.Bodies()[0]), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(a.QueuedForCollector(), 1u);
    w.RunFor(1);
    EXPECT_EQ(a.BatchesSent(), 1) << "a partial batch waits for the flush time";
    // 1 + 1.1 seconds takes the world just past the flush time of 2.
    w.RunFor(1.1f);
    ASSERT_TRUE(w.PumpUntil([&] { return a.BatchesSent() == 2; }));
    EXPECT_EQ(EventNames(collector.Bodies()[1]), (std::vector<std::string>{"d"}));
}

TEST(Analytics, AFailedBatchIsRetriedWithBackOff) {
    svctest::ServiceWorld w;
    Collector collector;
    collector.status = 503;
    AnalyticsSettings s = Local("");
    s.collector = collector.Url();
    s.batch = 2;
    auto& a = *w.world->AddSystem(std::make_unique<Analytics>(*w.world, s));
    a.LogEvent("a");
    a.LogEvent("b");
    ASSERT_TRUE(w.PumpUntil([&] { return a.BatchesFailed() == 1; }));
    double failedAt = w.Now();
    ASSERT_TRUE(w.PumpUntil([&] { return a.BatchesFailed() == 2; }, 10));
    // The wait doubles with each failure: about 2 seconds before the second attempt, then about 4
    // before the third. The tolerance leaves room for frame steps and the real request.
    EXPECT_NEAR(w.Now() - failedAt, 2, 0.35);
    failedAt = w.Now();
    // Changed after the second failure and before the third attempt, so that attempt is the first
    // to succeed.
    collector.status = 200;
    ASSERT_TRUE(w.PumpUntil([&] { return a.BatchesSent() == 1; }, 10));
    EXPECT_NEAR(w.Now() - failedAt, 4, 0.35);
    auto bodies = collector.Bodies();
    EXPECT_EQ(EventNames(bodies.back()), (std::vector<std::string>{"a", "b"})) << "nothing lost, nothing doubled";
    EXPECT_EQ(a.QueuedForCollector(), 0u);
}

TEST(Analytics, TheUploadQueueIsBoundedAndDropsTheOldest) {
    svctest::ServiceWorld w;
    LogCapture log;
    AnalyticsSettings s = Local("");
    s.collector = "http://127.0.0.1:9/never"; // nothing listens; it is never asked before the batch fills
    // A batch of 100 can never fill with a queue of 3, and the flush time is far off, so nothing
    // is uploaded and only the cap acts: five events less three kept gives two dropped.
    s.batch = 100;
    s.queueMax = 3;
    s.flushSeconds = 1000;
    Analytics a(*w.world, s);
    for (const char* n : {"a", "b", "c", "d", "e"}) a.LogEvent(n);
    EXPECT_EQ(a.QueuedForCollector(), 3u);
    EXPECT_EQ(a.Dropped(), 2);
    EXPECT_TRUE(log.Contains("queue is full"));
    EXPECT_EQ(a.Events().size(), 5u) << "the local log keeps every event";
}

TEST(Analytics, ACollectorThatIsNotHttpIsRefused) {
    ServiceSettings::Configure({{"analytics.collector", "file:///tmp/x"}});
    // The capture starts after Configure, so the message it finds comes from reading the settings,
    // not from storing them.
    LogCapture log;
    EXPECT_EQ(AnalyticsSettings::FromServiceSettings().collector, "");
    EXPECT_TRUE(log.Contains("not an http(s) address"));
    // The settings outlive the test, so they are put back for the tests that follow. The checks
    // above are EXPECTs, which let execution reach this line even when they fail.
    ServiceSettings::Reset();
}

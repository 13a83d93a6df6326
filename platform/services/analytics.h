#pragma once
// The analytics stand-in: events with ordered, typed parameters. Each event
// is written at once as one JSON line to <data>/analytics.jsonl (appended
// across runs), goes to the run's trace as `event: NAME {params}`, and, when
// a collector address is set, is sent with others in batches (POST of
// {"events": [...]}) from a bounded queue: a failed batch is retried with
// back-off (2, 4, ... 64 s), the oldest events are dropped when the queue is
// full, and nothing waits on the network.
//
// LogEvent may be called from any thread (the dependency check answers on a
// worker thread, as the real service does); the trace and the uploads are
// handed over on the main thread at the next input phase.
//
// A line of the file:
//   {"time":"2026-12-23T14:42:37.250Z","name":"ad_impression","params":[
//     {"name":"ad_platform","type":"string","value":"AppLovin"},
//     {"name":"value","type":"double","value":0.0015}]}
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/core/world.h"

namespace engine {

class HttpClient;

// The service's predefined names.
namespace AnalyticsNames {
inline constexpr const char* EventAppOpen = "app_open";
inline constexpr const char* EventLevelUp = "level_up";
inline constexpr const char* ParameterCharacter = "character";
inline constexpr const char* ParameterLevel = "level";
} // namespace AnalyticsNames

using AnalyticsValue = std::variant<std::string, long long, double>;

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
    double time = 0; // UTC seconds
};

struct AnalyticsSettings {
    bool available = true;     // the dependency check passes
    double checkSeconds = 0;   // real seconds the check takes on its worker
    std::string file;          // empty: no file
    std::string collector;     // empty: no uploads
    int batch = 20;
    double flushSeconds = 10;
    int queueMax = 1000;

    static AnalyticsSettings FromServiceSettings();
};

class Analytics : public System {
public:
    static Analytics& Of(World& world);
    Analytics(World& world, AnalyticsSettings settings);
    // Waits for a running dependency check (it is cut short) and drops unsent batches.
    ~Analytics() override;

    const AnalyticsSettings& Settings() const { return settings; }

    // Answers on a worker thread after the check time; the continuation must
    // touch only what is safe from there.
    void CheckAndFixDependenciesAsync(std::function<void(bool available)> continuation);

    // Any thread.
    void LogEvent(const std::string& name, std::vector<AnalyticsParam> params = {});

    // Every event logged since this stand-in was made, in order (a copy).
    std::vector<AnalyticsEvent> Events() const;
    size_t QueuedForCollector() const;
    int BatchesSent() const { return batchesSent; }
    int BatchesFailed() const { return batchesFailed; }
    long long Dropped() const;

    // One file line / the trace text of an event.
    static std::string JsonLine(const AnalyticsEvent& e);
    static std::string TraceText(const AnalyticsEvent& e);

    void Run(Phase phase, World& world) override;

private:
    void FlushTrace();
    void PumpCollector();

    World& world;
    AnalyticsSettings settings;
    std::thread::id mainThread;

    mutable std::mutex mutex;
    std::vector<AnalyticsEvent> events;
    std::deque<AnalyticsEvent> toTrace;
    std::deque<AnalyticsEvent> toSend;
    double oldestQueuedAt = -1; // world unscaled time, main thread
    long long dropped = 0;
    std::ofstream file;
    bool fileFailed = false;

    std::unique_ptr<HttpClient> http;
    bool sending = false;
    int failures = 0;
    double retryAt = 0;
    int batchesSent = 0, batchesFailed = 0;

    std::mutex checkMutex;
    std::condition_variable checkWake;
    bool stopping = false;
    std::vector<std::thread> checks;
};

} // namespace engine

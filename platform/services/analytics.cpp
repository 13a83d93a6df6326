/*
 * Records named events and fans each one out to memory, a JSON-lines file, the trace and an upload
 * queue. LogEvent does the memory and file part on the caller's thread under one mutex and leaves
 * copies in two queues. Run, in the input phase, empties the trace queue, polls the HTTP client
 * and then starts the next upload if one is due. Upload state such as sending, failures and
 * retryAt is used without the mutex, so Run must stay on the main thread. Dependency checks run on
 * their own threads with a separate mutex and stop flag.
 */
#include "platform/services/analytics.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/core/in_flight.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/trace.h"
#include "platform/net/http_client.h"
#include "platform/services/service_settings.h"
#include "platform/services/wall_clock.h"

namespace engine {

AnalyticsSettings AnalyticsSettings::FromServiceSettings() {
    using S = ServiceSettings;
    AnalyticsSettings s;
    s.available = S::GetBool("analytics.available", true);
    s.checkSeconds = S::GetDouble("analytics.check_seconds", s.checkSeconds, 0, 60);
    s.file = S::Get("analytics.file", DataFolder() + "/analytics.jsonl");
    s.collector = S::Get("analytics.collector", "");
    s.batch = int(S::GetInt("analytics.batch", s.batch, 1, 10000));
    s.flushSeconds = S::GetDouble("analytics.flush_seconds", s.flushSeconds, 0, 86400);
    s.queueMax = int(S::GetInt("analytics.queue", s.queueMax, 1, 1000000));
    // rfind with position 0 matches at the very start only, so this is a prefix test. Clearing the
    // collector is what turns uploads off, since LogEvent and PumpCollector both test it for
    // empty.
    if (!s.collector.empty() && s.collector.rfind("http://", 0) != 0 && s.collector.rfind("https://", 0) != 0) {
        LogWarning("analytics: the collector " + s.collector + " is not an http(s) address; events stay local");
        s.collector.clear();
    }
    return s;
}

Analytics& Analytics::Of(World& world) {
    if (auto* a = world.GetSystem<Analytics>()) return *a;
    return *world.AddSystem(std::make_unique<Analytics>(world, AnalyticsSettings::FromServiceSettings()));
}

// The constructing thread is remembered as the main thread, so the first call of Of must come from
// there. LogEvent uses it to decide whether it may write the trace itself.
Analytics::Analytics(World& w, AnalyticsSettings s) : world(w), settings(std::move(s)), mainThread(std::this_thread::get_id()) {
    if (!settings.file.empty()) {
        size_t slash = settings.file.find_last_of('/');
        if (slash != std::string::npos) EnsureFolder(settings.file.substr(0, slash));
        file.open(settings.file, std::ios::app | std::ios::binary);
        if (!file) {
            fileFailed = true;
            LogWarning("analytics: cannot write " + settings.file + "; events are kept in memory only");
        }
    }
}

Analytics::~Analytics() {
    {
        // The flag is set under checkMutex so a worker cannot test it, miss the notification and
        // then sleep out its full wait. Joining comes next because the workers use this object's
        // members.
        std::lock_guard lock(checkMutex);
        stopping = true;
    }
    checkWake.notify_all();
    for (auto& t : checks)
        if (t.joinable()) t.join();
    http.reset(); // unsent batches go with it; no callback runs
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(bool)> continuation) {
    bool available = settings.available;
    auto wait = std::chrono::duration<double>(std::max(0.0, settings.checkSeconds));
    checks.emplace_back([this, continuation = std::move(continuation), available, wait, out = InFlightToken()] {
        {
            std::unique_lock lock(checkMutex);
            // With a predicate, wait_for returns the predicate's value: true means stopping, so
            // the continuation is skipped; false means the time ran out and the check may answer.
            // A wait of 0 answers at once, still on the worker.
            if (checkWake.wait_for(lock, wait, [this] { return stopping; })) return; // the run ends first
        }
        if (continuation) {
            try {
                continuation(available);
            } catch (...) {
                // An exception leaving a thread's function would end the whole program, so it
                // stops here.
                LogError("analytics: the dependency check's continuation failed");
            }
        }
    });
}

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParam> params) {
    AnalyticsEvent e{name, std::move(params), WallClock::Now()};
    if (name.empty()) {
        LogWarning("analytics: an event without a name is dropped");
        return;
    }
    {
        // One lock covers all the destinations, so events from several threads keep the same order
        // in memory, in the file and in both queues.
        std::lock_guard lock(mutex);
        events.push_back(e);
        toTrace.push_back(e);
        if (file.is_open() && !fileFailed) {
            file << JsonLine(e) << '\n';
            // Flushing per event hands the line to the system at once, so a later crash of the
            // program does not lose it.
            file.flush();
            if (!file && !fileFailed) {
                fileFailed = true;
                LogWarning("analytics: writing " + settings.file + " failed; events are kept in memory only");
            }
        }
        if (!settings.collector.empty()) {
            toSend.push_back(e);
            // With queueMax 1000, the 1001st waiting event pushes out the oldest one. Counting in
            // the condition keeps this warning to one at most.
            while (int(toSend.size()) > settings.queueMax) {
                toSend.pop_front();
                if (dropped++ == 0) LogWarning("analytics: the upload queue is full; the oldest events are dropped");
            }
        }
    }
    // Must come after the block above has released the mutex, because FlushTrace locks it again
    // and it is not recursive. Events from other threads wait for the next Run or main-thread
    // LogEvent.
    if (std::this_thread::get_id() == mainThread) FlushTrace();
}

std::vector<AnalyticsEvent> Analytics::Events() const {
    std::lock_guard lock(mutex);
    return events;
}

size_t Analytics::QueuedForCollector() const {
    std::lock_guard lock(mutex);
    return toSend.size();
}

long long Analytics::Dropped() const {
    std::lock_guard lock(mutex);
    return dropped;
}

namespace {

nlohmann::json ValueJson(const AnalyticsValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<long long>(&v)) return *i;
    return std::get<double>(v);
}

const char* TypeName(const AnalyticsValue& v) {
    return std::holds_alternative<std::string>(v) ? "string" : std::holds_alternative<long long>(v) ? "int" : "double";
}

nlohmann::ordered_json EventJson(const AnalyticsEvent& e) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    // An array keeps the order of the parameters and also repeated names.
    for (auto& p : e.params)
        params.push_back({{"name", p.name}, {"type", TypeName(p.value)}, {"value", ValueJson(p.value)}});
    return {{"time", WallClock::Format(e.time)}, {"name", e.name}, {"params", params}};
}

} // namespace

std::string Analytics::JsonLine(const AnalyticsEvent& e) {
    // An indent of -1 keeps the event on one line, and line breaks inside strings are escaped. The
    // replace handler substitutes invalid UTF-8 where dump would otherwise throw.
    return EventJson(e).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Analytics::TraceText(const AnalyticsEvent& e) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Keyed by name, unlike the file's array: a repeated parameter name keeps its first place but
    // shows its last value.
    for (auto& p : e.params) params[p.name] = ValueJson(p.value);
    return e.name + " " + params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Analytics::FlushTrace() {
    std::deque<AnalyticsEvent> batch;
    {
        std::lock_guard lock(mutex);
        // Swapping empties the queue in one short step, so other threads can go on logging while
        // the texts are built and traced without the lock.
        batch.swap(toTrace);
    }
    for (auto& e : batch) Trace("event", TraceText(e));
}

void Analytics::Run(Phase phase, World&) {
    if (phase != Phase::Input) return;
    FlushTrace();
    // Polled before PumpCollector, so a result delivered here clears sending in time for the next
    // batch to leave in the same phase.
    if (http) http->Poll();
    PumpCollector();
}

// Sends one batch at a time: a full batch at once, a partial one after the
// flush time, and after a failure only once its back-off has passed.
void Analytics::PumpCollector() {
    if (settings.collector.empty() || sending) return;
    double now = world.Time().unscaledTime;
    std::vector<AnalyticsEvent> batch;
    {
        std::lock_guard lock(mutex);
        if (toSend.empty()) {
            oldestQueuedAt = -1;
            return;
        }
        // The age counts from when the pump first sees a waiting event, not from its own time
        // stamp; -1 means nothing is waiting.
        if (oldestQueuedAt < 0) oldestQueuedAt = now;
        bool full = int(toSend.size()) >= settings.batch;
        bool due = now - oldestQueuedAt >= settings.flushSeconds;
        bool retrying = failures > 0; // its back-off has passed: no need to wait for more
        // The back-off holds back even a full batch. With batch 20 and flushSeconds 10, five
        // events first seen at 100 s leave at 110 s, or at 103 s if fifteen more have arrived by
        // then.
        if (now < retryAt || (!full && !due && !retrying)) return;
        size_t n = std::min(toSend.size(), size_t(settings.batch));
        batch.assign(toSend.begin(), toSend.begin() + long(n));
        toSend.erase(toSend.begin(), toSend.begin() + long(n));
        // What stays behind starts a new flush period now.
        oldestQueuedAt = toSend.empty() ? -1 : now;
    }
    nlohmann::ordered_json body = {{"events", nlohmann::ordered_json::array()}};
    for (auto& e : batch) body["events"].push_back(EventJson(e));
    if (!http) http = std::make_unique<HttpClient>();
    HttpRequestOptions options;
    options.connectTimeoutSeconds = 10;
    options.totalTimeoutSeconds = 30;
    options.maxBytes = 64 * 1024;
    sending = true;
    // The callback owns the batch, which has already left the queue, so a failure can put it back.
    http->Post(settings.collector, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
               "application/json", options, [this, batch = std::move(batch)](const HttpResponse& r) {
                   sending = false;
                   double at = world.Time().unscaledTime;
                   if (r.Ok()) {
                       ++batchesSent;
                       failures = 0;
                       retryAt = 0;
                       return;
                   }
                   ++batchesFailed;
                   // The first failure gives 1 << 1 = 2 s, the second 4 s; the cap of 6 holds the
                   // wait at 64 s.
                   failures = std::min(failures + 1, 6);
                   double wait = double(1 << failures); // 2, 4, ... 64 s
                   retryAt = at + wait;
                   LogWarning("analytics: a batch of " + std::to_string(batch.size()) + " events failed (" + r.error +
                              "); trying again in " + std::to_string(int(wait)) + " s");
                   // Back to the front of the queue, still within its bound.
                   std::lock_guard lock(mutex);
                   // Walking backwards restores the order: C, B, A pushed to the front read A, B,
                   // C again. Trimming then starts with these, the oldest: 990 queued plus 20
                   // returned against a bound of 1000 loses the first 10 of the batch.
                   for (auto it = batch.rbegin(); it != batch.rend(); ++it) toSend.push_front(*it);
                   while (int(toSend.size()) > settings.queueMax) {
                       toSend.pop_front();
                       ++dropped;
                   }
                   if (oldestQueuedAt < 0) oldestQueuedAt = at;
               });
}

} // namespace engine

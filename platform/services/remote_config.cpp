/*
 * Keeps three sets of values: registered defaults, fetched values waiting for activation, and
 * active values, which are also saved to a file. Fetch fills the second set from a script or an
 * HTTP reply, and only Activate copies it over the active one, so reads do not change in the
 * middle of a fetch. GetValue looks in the active set, then in the defaults. A started fetch ends
 * in Complete, which clears the pending state before it calls back. HTTP replies are handed over
 * when Run polls the client in the input phase.
 */
#include "platform/services/remote_config.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/net/http_client.h"
#include "platform/services/service_files.h"
#include "platform/services/service_settings.h"
#include "platform/services/wall_clock.h"

namespace engine {

const char* LastFetchStatusName(LastFetchStatus s) {
    switch (s) {
    case LastFetchStatus::NoFetchYet: return "NoFetchYet";
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
    }
    return "?";
}

double ConfigValue::DoubleValue() const {
    const char* s = text.c_str();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    // strtod leaves end at the start when it could read no number, as for "abc" or an empty text.
    if (end == s) return 0;
    while (*end == ' ' || *end == '\t') ++end;
    // Only blanks may follow the number: "12 " gives 12, while "12px" gives 0.
    return *end ? 0 : v;
}

long long ConfigValue::LongValue() const {
    double v = DoubleValue();
    // Converting a double outside the range of long long is undefined, so NaN, infinities and huge
    // values become 0 first. The limit of 9.2e18 lies just inside 2^63, about 9.22e18. Fractions
    // are cut toward zero: "3.9" gives 3.
    if (!std::isfinite(v) || v > 9.2e18 || v < -9.2e18) return 0;
    return (long long)v;
}

// The match is exact and case-sensitive, so "True" and "2" both read as false.
bool ConfigValue::BooleanValue() const { return text == "true" || text == "1" || text == "yes" || text == "on"; }

RemoteConfigSettings RemoteConfigSettings::FromServiceSettings() {
    using S = ServiceSettings;
    RemoteConfigSettings s;
    s.url = S::Get("remote_config.url", "file://" + DataFolder() + "/remote_config.json");
    s.timeout = S::GetDouble("remote_config.timeout", s.timeout, 0.1, 600);
    s.available = S::GetBool("remote_config.available", true);
    s.activeFile = DataFolder() + "/remote_config_active.json";
    return s;
}

RemoteConfig& RemoteConfig::Of(World& world) {
    if (auto* r = world.GetSystem<RemoteConfig>()) return *r;
    return *world.AddSystem(std::make_unique<RemoteConfig>(world, RemoteConfigSettings::FromServiceSettings()));
}

RemoteConfig::RemoteConfig(World& w, RemoteConfigSettings s) : world(w), settings(std::move(s)), queue(ServiceQueue::Of(w)) {
    LoadActive();
}

RemoteConfig::~RemoteConfig() = default;

void RemoteConfig::Configure(const RemoteConfigSettings& s) {
    settings = s;
    // The new settings may name another file, so the active values are read again. Fetched values
    // and a fetch under way are left as they are.
    LoadActive();
}

// Activated values of an earlier run. A broken file is logged and dropped:
// the defaults then hold until the next activation.
void RemoteConfig::LoadActive() {
    // Cleared before any early return, so a missing or broken file leaves no values from the
    // previous one.
    active.clear();
    activeFetchTime = 0;
    if (settings.activeFile.empty()) return;
    std::string bytes, error;
    if (!ReadServiceFile(settings.activeFile, bytes, error)) return;
    // With exceptions turned off, a syntax error gives a discarded value, which fails the
    // is_object test below.
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (!j.is_object() || !j.contains("values") || !j["values"].is_object()) {
        LogWarning("remote config: " + settings.activeFile + " is not a saved configuration; the defaults hold");
        return;
    }
    for (auto& [k, v] : j["values"].items())
        if (v.is_string()) active[k] = v.get<std::string>();
    if (j.contains("fetchTime") && j["fetchTime"].is_number()) activeFetchTime = j["fetchTime"].get<double>();
    // The time of the earlier run is reported through Info, but hasFetched stays as it was, so a
    // loaded file alone does not let Fetch skip a request.
    info.fetchTime = activeFetchTime;
}

void RemoteConfig::StoreActive() {
    if (settings.activeFile.empty()) return;
    nlohmann::json j = {{"values", active}, {"fetchTime", activeFetchTime}};
    std::string error;
    if (!WriteServiceFile(settings.activeFile, j.dump() + "\n", error))
        LogWarning("remote config: the activated values hold for this run only: " + error);
}

void RemoteConfig::CheckDependencies(std::function<void(bool)> done, Gone gone) {
    // Copied now, so a Configure before the callback runs does not change this answer.
    bool available = settings.available;
    queue.After(0, [done = std::move(done), available] {
        if (done) done(available);
    }, gone);
}

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& d, std::function<void()> done, Gone gone) {
    // Replaces the whole set, dropping keys missing from d. GetValue sees the new defaults at
    // once, before done is called.
    defaults = d;
    queue.After(0, [done = std::move(done)] {
        if (done) done();
    }, gone);
}

void RemoteConfig::ScriptNextFetch(Outcome outcome, std::map<std::string, std::string> values, double latency) {
    // Holds one script only: a second call before the next fetch replaces the first.
    script = {outcome, std::move(values), latency};
}

void RemoteConfig::Fetch(double cacheExpiration, std::function<void(FetchTaskState)> done, Gone gone) {
    if (fetching) {
        // The service runs one fetch at a time; the later caller hears of it too.
        auto first = std::move(fetchDone);
        auto firstGone = fetchGone;
        // The two callbacks are chained, the earlier first, and each keeps its own receiver flag.
        // A third caller wraps this chain in the same way. The later caller's cache expiration is
        // not looked at.
        fetchDone = [first = std::move(first), firstGone, done = std::move(done), gone](FetchTaskState s) {
            if (first && !(firstGone && *firstGone)) first(s);
            if (done && !(gone && *gone)) done(s);
        };
        // The chain checks both flags itself; leaving the first one here would silence the later
        // caller as well when the first receiver goes.
        fetchGone.reset();
        return;
    }
    fetchDone = std::move(done);
    fetchGone = std::move(gone);
    fetching = true;
    double now = WallClock::Now();
    // With an expiration of 3600, a fetch made at 1000 still serves a call at 2000, since 1000 <
    // 3600. Failures do not move fetchTime, so the age counts from the last success. This test
    // comes before the script is taken, so a script stays for a later fetch.
    if (cacheExpiration > 0 && hasFetched && now - info.fetchTime < cacheExpiration) {
        queue.After(0, [this] { Complete(FetchTaskState::Completed); });
        return;
    }
    // Taking the script puts back the default Send, so it applies to one fetch only.
    Script s = std::exchange(script, Script{});
    switch (s.outcome) {
    case Outcome::Send: break;
    case Outcome::Success:
        queue.After(s.latency, [this, values = s.values] {
            fetched = values;
            hasFetched = true;
            info.status = LastFetchStatus::Success;
            info.reason = FetchFailureReason::Unknown;
            info.fetchTime = WallClock::Now();
            Complete(FetchTaskState::Completed);
        });
        return;
    // Goes through FetchDone, so a scripted error leaves the same status, reason and log line as a
    // real one.
    case Outcome::Error: queue.After(s.latency, [this] { FetchDone(false, "", "scripted error"); }); return;
    case Outcome::Throttled:
        queue.After(s.latency, [this] {
            info.status = LastFetchStatus::Failure;
            info.reason = FetchFailureReason::Throttled;
            info.throttledEndTime = WallClock::Now() + 3600;
            Complete(FetchTaskState::Faulted);
        });
        return;
    case Outcome::Pending:
        queue.After(s.latency, [this] {
            info.status = LastFetchStatus::Pending;
            // The task completes although no values arrived: callers have to read the status in
            // Info, not just the task state.
            Complete(FetchTaskState::Completed);
        });
        return;
    // A cancelled fetch leaves Info unchanged, so the status is still that of the fetch before it.
    case Outcome::Canceled: queue.After(s.latency, [this] { Complete(FetchTaskState::Canceled); }); return;
    }

    if (!http) http = std::make_unique<HttpClient>();
    HttpRequestOptions options;
    // Connecting may take at most 10 s of the total: a timeout of 30 gives 10 to connect, a
    // timeout of 5 gives 5 for both.
    options.connectTimeoutSeconds = std::min(settings.timeout, 10.0);
    options.totalTimeoutSeconds = settings.timeout;
    options.maxBytes = 1 << 20;
    ++fetchesSent;
    Log("remote config: fetching " + settings.url);
    http->Get(settings.url, options, [this](const HttpResponse& r) {
        FetchDone(r.Ok(), r.body, r.error);
    });
}

void RemoteConfig::FetchDone(bool ok, const std::string& body, const std::string& error) {
    std::string why = error;
    std::map<std::string, std::string> values;
    if (ok) {
        nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
        if (!j.is_object()) {
            ok = false;
            why = "the document at " + settings.url + " is not a JSON object";
        } else {
            for (auto& [k, v] : j.items()) {
                // Values are all kept as text: true becomes "true" and 12 becomes "12", which
                // ConfigValue turns back on reading. A null, array or nested object is skipped
                // without failing the fetch.
                if (v.is_string()) values[k] = v.get<std::string>();
                else if (v.is_boolean()) values[k] = v.get<bool>() ? "true" : "false";
                else if (v.is_number()) values[k] = v.dump();
                else LogWarning("remote config: " + k + " is neither text, number nor boolean; ignored");
            }
        }
    }
    if (ok) {
        // The new document replaces the earlier fetched set as a whole, so a key it lacks is gone
        // after the next Activate.
        fetched = std::move(values);
        hasFetched = true;
        info.status = LastFetchStatus::Success;
        info.reason = FetchFailureReason::Unknown;
        info.fetchTime = WallClock::Now();
        Complete(FetchTaskState::Completed);
    } else {
        LogWarning("remote config: fetch failed: " + why);
        // fetched, hasFetched and fetchTime stay untouched, so an earlier success can still be
        // activated after a failure.
        info.status = LastFetchStatus::Failure;
        info.reason = FetchFailureReason::Error;
        Complete(FetchTaskState::Faulted);
    }
}

void RemoteConfig::Complete(FetchTaskState state) {
    // The state is cleared and the callback moved out before the call, so the callback can start
    // another fetch without being chained to this one.
    fetching = false;
    auto done = std::move(fetchDone);
    auto gone = std::move(fetchGone);
    fetchDone = nullptr;
    fetchGone.reset();
    if (done && !(gone && *gone)) done(state);
}

void RemoteConfig::Activate(std::function<void(bool)> done, Gone gone) {
    // Compared before the copy below, which would make the sets equal. Activating the same fetch
    // twice therefore reports true at most the first time.
    bool changed = hasFetched && fetched != active;
    if (hasFetched) {
        active = fetched;
        // The time is saved with the values, so a later run can report when they were fetched.
        activeFetchTime = info.fetchTime;
        StoreActive();
    }
    queue.After(0, [done = std::move(done), changed] {
        if (done) done(changed);
    }, gone);
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    // An active value wins even when its text is empty; the default serves only keys missing from
    // the active set. The source tells an empty value from an unknown key.
    if (auto it = active.find(key); it != active.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::Default};
    return {"", ValueSource::Static};
}

void RemoteConfig::Run(Phase phase, World&) {
    // The client exists only after the first fetch that is really sent, so there is nothing to
    // poll before that.
    if (phase == Phase::Input && http) http->Poll();
}

} // namespace engine

#pragma once
// The remote configuration stand-in: a dependency check, registered
// defaults, a fetch of a JSON document from an address (a file URL by
// default, HTTP(S) by setting) with a timeout, activation of the fetched
// values, typed reads and the last fetch's status. Activated values are kept
// in <data>/remote_config_active.json, so they hold across runs until a later
// fetch is activated. Every completion comes on the main thread.
//
// The document is one JSON object of key -> value (string, number or
// boolean; other values are ignored with a log line):
//   {"BannerHeightPluss": 12, "more_game_list": "{\"moreDatas\": []}"}
// A document that is not an object, an unreachable address, an error status
// or a timeout is a failed fetch: the values in force stay.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/services/service_queue.h"

namespace engine {

class HttpClient;

enum class FetchTaskState { Completed, Faulted, Canceled };
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled };
enum class ValueSource { Static, Default, Remote };

const char* LastFetchStatusName(LastFetchStatus s);

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::NoFetchYet;
    FetchFailureReason reason = FetchFailureReason::Unknown;
    double fetchTime = 0;        // UTC seconds of the last successful fetch
    double throttledEndTime = 0; // UTC seconds
};

// A value as text, read as the caller needs it.
struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;
    const std::string& StringValue() const { return text; }
    // 0 when the text is not a number (as the service does); NaN and
    // infinities are passed on as written: readers check them.
    double DoubleValue() const;
    long long LongValue() const;
    bool BooleanValue() const;
};

struct RemoteConfigSettings {
    std::string url;      // the document
    double timeout = 10;  // seconds for the whole fetch
    bool available = true;
    std::string activeFile; // where activated values are kept; empty: in memory only

    static RemoteConfigSettings FromServiceSettings();
};

class RemoteConfig : public System {
public:
    static RemoteConfig& Of(World& world);
    RemoteConfig(World& world, RemoteConfigSettings settings);
    ~RemoteConfig() override;

    void Configure(const RemoteConfigSettings& s);
    const RemoteConfigSettings& Settings() const { return settings; }

    using Gone = std::shared_ptr<bool>;
    // done(available) on a later frame.
    void CheckDependencies(std::function<void(bool available)> done, Gone receiverGone = {});
    void SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done,
                     Gone receiverGone = {});
    // Fetches the document; values fetched here wait for Activate. With a
    // cache expiration above 0 a fetch younger than that is not repeated.
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskState)> done, Gone receiverGone = {});
    // Makes the fetched values the active ones and stores them; done(changed).
    void Activate(std::function<void(bool changed)> done, Gone receiverGone = {});
    FetchInfo Info() const { return info; }

    ConfigValue GetValue(const std::string& key) const;
    bool HasPendingFetch() const { return fetching; }

    // ---- scripting (tests): the next fetch ends this way instead of being sent.
    enum class Outcome { Send, Success, Error, Throttled, Pending, Canceled };
    void ScriptNextFetch(Outcome outcome, std::map<std::string, std::string> values = {}, double latency = 0);
    int FetchesSent() const { return fetchesSent; }

    void Run(Phase phase, World& world) override;

private:
    void LoadActive();
    void StoreActive();
    void FetchDone(bool ok, const std::string& body, const std::string& error);
    void Complete(FetchTaskState state);

    World& world;
    RemoteConfigSettings settings;
    ServiceQueue& queue;
    std::unique_ptr<HttpClient> http;
    std::map<std::string, std::string> defaults, fetched, active;
    bool hasFetched = false;
    double activeFetchTime = 0;
    FetchInfo info;
    bool fetching = false;
    std::function<void(FetchTaskState)> fetchDone;
    Gone fetchGone;
    int fetchesSent = 0;
    struct Script {
        Outcome outcome = Outcome::Send;
        std::map<std::string, std::string> values;
        double latency = 0;
    };
    Script script;
};

} // namespace engine

#pragma once
// The settings that drive the service stand-ins (ads, consent, remote
// configuration, analytics, images, links, the parental gate), as text
// values under dotted keys: "ads.fill_rate" = "0.5". The app hands over its
// `--set KEY=VALUE` values; a file of KEY=VALUE lines can hold more
// ("services.file" names it; the command line wins over the file).
// Readers give a default and get it back, with one log line, when the value
// is missing or malformed, so a typo never stops a run.
//
// Keys read by the stand-ins (defaults in brackets):
//   services.file            KEY=VALUE lines, '#' starts a comment
//   services.dialogs         draw the window's dialogs and ads in a headless run too [false]
//   clock                    real | virtual [real in the window, virtual headless]
//   clock.start              ISO 8601 UTC start of the virtual wall clock [now]
//   ads.init                 ok | never [ok]
//   ads.init_latency         seconds [0.5]
//   ads.fill_rate            0..1, share of loads that succeed [1]
//   ads.load_latency         seconds a load takes [1]
//   ads.reward               reward | close | fail: what a rewarded show does [reward]
//   ads.show_seconds         countdown of a full-screen ad [5]
//   ads.seed                 seed of the stand-in's own generator [1]
//   ads.tablet               the device is a tablet: no banner [false]
//   ads.network              network name in revenue reports [LocalNetwork]
//   ads.placeholders         draw the ads over the game (a headless run too; a
//                            full-screen ad then waits for its close tap) [in the window]
//   ads.revenue              revenue of one impression, USD [0.0015]
//   ads.banner_height        adaptive banner height in dp [50]
//   consent.region           eea | other [other]
//   consent.form             ask | accept | refuse | fail | silent [ask in the window, accept headless]
//   consent.latency          seconds before a scripted form answers [0.5]
//   remote_config.url        file:// or http(s):// document [file://<data>/remote_config.json]
//   remote_config.timeout    seconds [10]
//   remote_config.available  the service's dependency check passes [true]
//   analytics.available      the analytics dependency check passes [true]
//   analytics.check_seconds  real seconds the check takes on its worker thread [0]
//   analytics.file           JSON-lines log [<data>/analytics.jsonl]
//   analytics.collector      http(s) address batches are posted to [none]
//   analytics.batch          events per batch [20]
//   analytics.flush_seconds  longest wait before a partial batch goes [10]
//   analytics.queue          events held for the collector at most [1000]
//   images.cache_bytes       disk cache cap [16777216]
//   images.max_bytes         largest accepted image [2097152]
//   images.timeout           seconds [10]
//   gate                     ask | pass | fail | silent: the parental gate [ask in the window, pass headless]
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>

namespace engine {

class ServiceSettings {
public:
    ServiceSettings() = delete;

    // Replaces every value: the file named by "services.file" (when given)
    // first, then values on top.
    static void Configure(const std::map<std::string, std::string>& values);
    // Adds KEY=VALUE lines of a file; false (logged) when it cannot be read.
    // Malformed lines are logged and skipped.
    static bool LoadFile(const std::string& path);
    static void Set(const std::string& key, const std::string& value);
    static void Reset();

    static bool Has(const std::string& key);
    static std::string Get(const std::string& key, const std::string& fallback = "");
    // Finite numbers only; anything else gives fallback with a log line.
    static double GetDouble(const std::string& key, double fallback);
    // A double within [lo, hi]; out of range gives fallback with a log line.
    static double GetDouble(const std::string& key, double fallback, double lo, double hi);
    static long long GetInt(const std::string& key, long long fallback, long long lo, long long hi);
    // true/false, yes/no, on/off, 1/0.
    static bool GetBool(const std::string& key, bool fallback);
    // One of the given words (the first is the fallback when the value is none of them).
    static std::string GetChoice(const std::string& key, std::initializer_list<const char*> choices,
                                 const std::string& fallback);

    // The run has a window (dialogs and placeholders are drawn) or is headless
    // (they are recorded and answered by settings).
    static void SetWindowed(bool on);
    static bool Windowed();

private:
    static std::mutex mutex;
    static std::map<std::string, std::string> values;
    static bool windowed;
};

} // namespace engine

/*
 * Answers whether an address can be reached, through a shared result that the caller polls. Probe
 * settles a missing network or address at once; otherwise it queues a scripted answer or starts a
 * GET. Both of those finish in Poll, which a small system runs in the input phase of each world
 * that has started such a probe. Settings, scripts and the HTTP client are shared by all worlds
 * through the single instance.
 */
#include "platform/services/reachability.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/net/http_client.h"

namespace engine {
namespace {

// Runs the probes' hand-over in the input phase of a world that asked.
class ReachabilityPoll : public System {
public:
    void Run(Phase phase, World&) override {
        if (phase == Phase::Input) Reachability::Get().Poll();
    }
};

} // namespace

ReachabilitySettings ReachabilitySettings::FromValues(const std::map<std::string, std::string>& values,
                                                      const std::string& contentBase) {
    ReachabilitySettings s;
    std::string base = contentBase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (!base.empty()) s.probeAddress = base + "/catalogue.json";
    if (auto it = values.find("network"); it != values.end()) {
        if (it->second == "offline") s.networkUp = false;
        else if (it->second != "online") LogWarning("reachability: network=" + it->second + " is neither online nor offline; online");
    }
    // An explicit probe_url replaces the address built from the content base, even when it is
    // empty; probes that name no address then fail at once.
    if (auto it = values.find("probe_url"); it != values.end()) s.probeAddress = it->second;
    if (auto it = values.find("probe_timeout"); it != values.end()) {
        char* end = nullptr;
        double v = std::strtod(it->second.c_str(), &end);
        // The whole text must be a number: "5s" leaves end on the "s" and is rejected. An empty
        // text reads as 0 and fails the v > 0 test, as does NaN.
        if (end && !*end && v > 0 && v < 600) s.probeTimeoutSeconds = v;
        else LogWarning("reachability: probe_timeout=" + it->second + " is not a number of seconds; 8 s");
    }
    return s;
}

Reachability::Reachability() = default;
Reachability::~Reachability() = default;

Reachability& Reachability::Get() {
    static Reachability instance;
    return instance;
}

void Reachability::Configure(const ReachabilitySettings& s) { settings = s; }

void Reachability::Script(const std::string& address, bool ok) { scripted[address] = ok; }

std::shared_ptr<ProbeResult> Reachability::Probe(World& world, const std::string& requested) {
    auto result = std::make_shared<ProbeResult>();
    std::string address = requested.empty() ? settings.probeAddress : requested;
    // The network check precedes the scripts, so a device set offline fails even a probe scripted
    // to succeed.
    if (!settings.networkUp) {
        result->done = true;
        result->error = "no network";
        return result;
    }
    if (address.empty()) {
        result->done = true;
        result->error = "no probe address";
        return result;
    }
    // Added before the scripted branch because scripted answers, too, become done only in Poll.
    // One poll system per world is enough.
    if (!world.GetSystem<ReachabilityPoll>()) world.AddSystem(std::make_unique<ReachabilityPoll>());
    if (auto it = scripted.find(address); it != scripted.end()) {
        result->ok = it->second;
        if (!result->ok) result->error = "scripted failure";
        // The result is filled in now but done stays false until the next Poll, so callers see the
        // same delay as with a real request.
        scriptedPending.push_back(result);
        return result;
    }
    if (!http) http = std::make_unique<HttpClient>();
    HttpRequestOptions options;
    options.totalTimeoutSeconds = settings.probeTimeoutSeconds;
    options.connectTimeoutSeconds = settings.probeTimeoutSeconds;
    options.maxBytes = 1 << 20; // a probe needs no more than the start of a reply
    ++requestsSent;
    // The request does not keep the result alive: if the caller drops it, the answer is discarded.
    std::weak_ptr<ProbeResult> weak = result;
    http->Get(address, std::move(options), [weak](const HttpResponse& r) {
        if (auto res = weak.lock()) {
            // A probe cut short for its size still reached the server.
            res->ok = r.Ok() || r.failure == HttpFailure::TooLarge;
            res->error = res->ok ? "" : r.error;
            res->done = true;
        }
    });
    return result;
}

void Reachability::Poll() {
    // Marks scripted probes as done; ok and error were already set in Probe.
    for (auto& r : scriptedPending) r->done = true;
    scriptedPending.clear();
    if (http) http->Poll();
}

void Reachability::Reset() {
    settings = {};
    scripted.clear();
    // Scripted probes dropped here never become done, so a caller still holding one must stop
    // waiting for it.
    scriptedPending.clear();
    http.reset();
    requestsSent = 0;
}

} // namespace engine

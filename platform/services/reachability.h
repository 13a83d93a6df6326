#pragma once
// The reachability stand-in: what the device says about its network, and a
// probe of an address (a GET whose failure or error status means "cannot
// reach"). Driven by settings:
//   network=offline        the device reports no network at all (flight mode)
//   probe_url=URL          the address probed when a caller names none; by
//                          default the content base's catalogue, so the
//                          default build is reachable exactly when its
//                          content base is
//   probe_timeout=SECONDS  a probe that has not ended by then fails (8 s)
// Tests script answers per address instead of sending requests.
//
// Main thread only. Probes run on the HTTP client's worker; their results
// are handed over by a small system added to the asking world.
#include <map>
#include <memory>
#include <string>

#include "platform/core/world.h"

namespace engine {

class HttpClient;

struct ReachabilitySettings {
    bool networkUp = true;
    std::string probeAddress;
    double probeTimeoutSeconds = 8;

    // From --set values; contentBase gives the default probe address.
    // Unknown or bad values are logged and left at their defaults.
    static ReachabilitySettings FromValues(const std::map<std::string, std::string>& values,
                                           const std::string& contentBase);
};

struct ProbeResult {
    bool done = false;
    bool ok = false;
    std::string error; // why it failed, for the log
    bool IsDone() const { return done; }
};

class Reachability {
public:
    static Reachability& Get();

    void Configure(const ReachabilitySettings& settings);
    const ReachabilitySettings& Settings() const { return settings; }

    // The device's own answer: false when it has no network at all.
    bool NetworkReachable() const { return settings.networkUp; }

    // Probes address (the configured probe address when empty). Done at once
    // (failed) without a network or an address; otherwise once the request ends.
    std::shared_ptr<ProbeResult> Probe(World& world, const std::string& address = "");

    // Scripted answers (tests): a probe of address ends on the next frame
    // with ok, and sends nothing.
    void Script(const std::string& address, bool ok);
    void ClearScripts() { scripted.clear(); }
    int RequestsSent() const { return requestsSent; }

    // Hands over finished probes; run every frame by the poll system.
    void Poll();
    // Drops every setting, script, probe and the HTTP client.
    void Reset();

private:
    Reachability();
    ~Reachability();
    ReachabilitySettings settings;
    std::map<std::string, bool> scripted;
    std::unique_ptr<HttpClient> http;
    std::vector<std::shared_ptr<ProbeResult>> scriptedPending;
    int requestsSent = 0;
};

} // namespace engine

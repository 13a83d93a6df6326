/*
 * Screens an address, puts it to the parental gate and opens it only after a pass. Open runs
 * IsAllowed first, so a refused address never reaches the gate and its caller hears false before
 * Open returns. For an accepted address the outcome arrives through the gate's callback, which
 * adds to the history before done runs.
 */
#include "platform/services/link_opener.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/services/parental_gate.h"
#include "platform/services/service_settings.h"
#include "platform/services/store_dialog.h"

namespace engine {

namespace {

// A reverse search that starts at position 0 can match only there, so the rest of a long text is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

LinkOpener& LinkOpener::Of(World& world) {
    if (auto* l = world.GetSystem<LinkOpener>()) return *l;
    return *world.AddSystem(std::make_unique<LinkOpener>(world));
}

bool LinkOpener::IsStoreAddress(const std::string& address) {
    std::string a = Lower(address);
    // The slash that ends each https prefix also ends the host, so a longer host that merely
    // begins with the same letters does not match.
    return StartsWith(a, "market://") || StartsWith(a, "itms-apps://") || StartsWith(a, "itms-appss://") ||
           StartsWith(a, "https://play.google.com/") || StartsWith(a, "https://apps.apple.com/") ||
           StartsWith(a, "https://itunes.apple.com/");
}

bool LinkOpener::IsAllowed(const std::string& address, std::string& why) {
    if (address.empty()) {
        why = "the address is empty";
        return false;
    }
    if (address.size() > 2048) {
        why = "the address is too long";
        return false;
    }
    // Read as unsigned, the bytes of non-ASCII text are 0x80 and above and pass; as signed chars
    // they could be negative and count as below 0x20.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) {
            why = "the address holds spaces or control characters";
            return false;
        }
    std::string a = Lower(address);
    if (StartsWith(a, "market://") || StartsWith(a, "itms-apps://") || StartsWith(a, "itms-appss://")) {
        if (a.find("://") + 3 >= a.size()) {
            why = "the store address names nothing";
            return false;
        }
        return true;
    }
    if (StartsWith(a, "https://")) {
        // The host runs from index 8 to the first slash, question mark or hash. Without one, npos
        // - 8 is still larger than the text, and substr stops at its end.
        std::string host = a.substr(8, a.find_first_of("/?#", 8) - 8);
        if (host.empty() || host.find('@') != std::string::npos) {
            why = "the address has no plain host";
            return false;
        }
        return true;
    }
    why = "only https and store addresses are opened";
    return false;
}

bool LinkOpener::Open(const std::string& address, const std::string& reason, std::function<void(bool)> done) {
    std::string why;
    if (!IsAllowed(address, why)) {
        ++refused;
        LogWarning("links: refused '" + address + "': " + why);
        if (done) done(false);
        return false;
    }
    ParentalGate::Of(world).Ask(reason + " " + address, [this, address, reason, done](bool passed) {
        if (!passed) {
            Log("links: the parental gate kept " + address + " closed");
            if (done) done(false);
            return;
        }
        opened.push_back({address, reason});
        Log("links: open " + address);
        Trace("prompt", "link " + reason + " " + address);
        if (ServiceSettings::Windowed()) StoreDialog::Open(world, IsStoreAddress(address) ? "page" : "link", address);
        if (done) done(true);
    });
    // True means only that the address was accepted; whether it opened is known from done.
    return true;
}

} // namespace engine

#pragma once
// Opening a link outside the app: a store page (market:// or itms-apps://,
// or an https store address) or a web page (https only). Every other
// address (file, javascript, intent, plain http, an empty text, an address
// with spaces or control characters) is refused with a log line, since the
// addresses come from remote configuration. An accepted link first passes
// the parental gate; then it is recorded, reported in the "prompt" trace and,
// in the window, shown as the store stand-in's page dialog (the system
// browser or store would come up over the game).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace engine {

class LinkOpener : public System {
public:
    static LinkOpener& Of(World& world);
    explicit LinkOpener(World& world) : world(world) {}

    // Whether an address may be opened at all; why says what is wrong.
    static bool IsAllowed(const std::string& address, std::string& why);
    static bool IsStoreAddress(const std::string& address);

    // False (logged) when the address is refused; otherwise the gate is
    // asked and, once passed, the link opens. done (optional) hears whether
    // it opened.
    bool Open(const std::string& address, const std::string& why, std::function<void(bool opened)> done = {});

    struct Opened {
        std::string address;
        std::string why;
    };
    const std::vector<Opened>& History() const { return opened; }
    int Refused() const { return refused; }

    void Run(Phase, World&) override {}

private:
    World& world;
    std::vector<Opened> opened;
    int refused = 0;
};

} // namespace engine

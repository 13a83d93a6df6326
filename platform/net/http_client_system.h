#pragma once
// An HttpClient shared by the services of a world, polled at the start of
// every frame so completions are seen by that frame's updates.
#include "platform/core/world.h"
#include "platform/net/http_client.h"

namespace engine {

class HttpClientSystem : public System {
public:
    explicit HttpClientSystem(HttpClientSettings settings = {}) : client(std::move(settings)) {}
    HttpClient& Client() { return client; }
    void Run(Phase phase, World&) override {
        if (phase == Phase::Input) client.Poll();
    }

private:
    HttpClient client;
};

} // namespace engine

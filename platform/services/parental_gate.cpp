#include "platform/services/parental_gate.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/services/gate_dialog.h"
#include "platform/services/service_overlay.h"
#include "platform/services/service_settings.h"
#include "platform/services/wall_clock.h"

namespace engine {

ParentalGate& ParentalGate::Of(World& world) {
    if (auto* g = world.GetSystem<ParentalGate>()) return *g;
    std::string b = ServiceSettings::GetChoice("gate", {"ask", "pass", "fail", "silent"},
                                               ServiceSettings::Windowed() ? "ask" : "pass");
    GateBehaviour behaviour = b == "ask"    ? GateBehaviour::Ask
                              : b == "fail" ? GateBehaviour::Fail
                              : b == "silent" ? GateBehaviour::Silent
                                              : GateBehaviour::Pass;
    return *world.AddSystem(std::make_unique<ParentalGate>(world, behaviour));
}

// The questions need not repeat from run to run; they are not game state,
// so they draw from their own generator and leave the run's one alone.
ParentalGate::ParentalGate(World& w, GateBehaviour b)
    : world(w), behaviour(b), queue(ServiceQueue::Of(w)), rng(std::uint64_t(WallClock::SystemNow() * 1000)) {}

void ParentalGate::Ask(const std::string& reason, std::function<void(bool)> done, std::shared_ptr<bool> gone) {
    if (open) Answer(false);
    open = true;
    ++asked;
    pending = std::move(done);
    pendingGone = std::move(gone);
    int a = rng.Range(6, 16), b = rng.Range(6, 16);
    expected = a + b;
    question = std::to_string(a) + " + " + std::to_string(b);
    Log("parental gate: " + reason);
    Trace("prompt", "parental gate " + reason);
    switch (behaviour) {
    case GateBehaviour::Ask:
        if (ServiceSettings::Windowed()) dialog = GateDialog::Open(world, question, expected, rng);
        break; // a test answers
    case GateBehaviour::Pass: queue.After(0, [this] { Answer(true); }); break;
    case GateBehaviour::Fail: queue.After(0, [this] { Answer(false); }); break;
    case GateBehaviour::Silent: break;
    }
}

void ParentalGate::Answer(bool passed) {
    if (!open) return;
    open = false;
    overlay::Close(dialog.Get());
    dialog.Reset();
    Trace("prompt", std::string("parental gate ") + (passed ? "passed" : "refused"));
    auto done = std::move(pending);
    auto gone = std::move(pendingGone);
    pending = nullptr;
    pendingGone.reset();
    if (done && !(gone && *gone)) done(passed);
}

} // namespace engine

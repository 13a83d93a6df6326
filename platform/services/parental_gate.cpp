/*
 * Holds one question at a time and reports its outcome to whoever asked. Ask draws a code and
 * stores the callback; the answer then comes from the keypad through PressDigit, from the queue
 * for the pass and fail behaviours, or from a direct call to Answer. These routes all end in
 * Answer, which closes the question and calls back once. Run redraws the keypad when the pause
 * state changes.
 */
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
    // The default depends on the window: "ask" where someone can use the keypad, "pass" where
    // nobody can.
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

std::string ParentalGate::InWords(const std::string& digits) {
    static const char* const words[] = {"zero", "one", "two", "three", "four",
                                        "five", "six", "seven", "eight", "nine"};
    std::string out;
    for (char c : digits) {
        if (c < '0' || c > '9') continue;
        if (!out.empty()) out += ", ";
        out += words[c - '0'];
    }
    return out;
}

void ParentalGate::Ask(const std::string& reason, std::function<void(bool)> done, std::shared_ptr<bool> gone) {
    // The open question must be cancelled before pending is overwritten, or its asker would never
    // hear an answer. That asker's callback runs here, inside Ask.
    if (open) Answer(false);
    open = true;
    ++asked;
    pending = std::move(done);
    pendingGone = std::move(gone);
    code.clear();
    for (int i = 0; i < kDigits; ++i) code += char('0' + rng.Range(0, 10));
    entered.clear();
    question = InWords(code);
    Log("parental gate: " + reason);
    Trace("prompt", "parental gate " + reason);
    switch (behaviour) {
    case GateBehaviour::Ask:
        if (ServiceSettings::Windowed()) {
            dialog = GateDialog::Open(world, question);
            // A pause left from an earlier question may still be running, so the new dialog needs
            // its state at once.
            Refresh();
        }
        break; // a test answers
    case GateBehaviour::Pass: queue.After(0, [this] { Answer(true); }); break;
    case GateBehaviour::Fail: queue.After(0, [this] { Answer(false); }); break;
    case GateBehaviour::Silent: break;
    }
}

// With a wrong answer at 10 s, pausedUntil is 13: digits are ignored at 12.9 and accepted from 13.
// The initial -1 means no pause.
bool ParentalGate::Paused() const { return queue.Now() < pausedUntil; }

void ParentalGate::PressDigit(int digit) {
    if (!open || Paused() || digit < 0 || digit > 9) return;
    entered += char('0' + digit);
    // The entry is compared only when it is complete, so a wrong first digit gives no hint.
    if (int(entered.size()) < kDigits) {
        Refresh();
        return;
    }
    if (entered == code) {
        Answer(true);
        return;
    }
    entered.clear();
    pausedUntil = queue.Now() + kWrongPause;
    Trace("prompt", "parental gate wrong answer");
    Refresh();
}

void ParentalGate::AnswerNumber(int n) {
    // Leading zeros are put back: 25 becomes "025", since a code may begin with zero and
    // PressDigit compares text.
    std::string digits = std::to_string(n < 0 ? -n : n);
    while (int(digits.size()) < kDigits) digits.insert(digits.begin(), '0');
    for (char c : digits) PressDigit(c - '0');
}

void ParentalGate::Run(Phase, World&) {
    // The keypad comes back when a pause ends.
    if (open && shownPaused != Paused()) Refresh();
}

void ParentalGate::Refresh() {
    // Remembers the state being drawn, which lets Run redraw on a change instead of on every
    // frame.
    shownPaused = Paused();
    GateDialog::Show(dialog.Get(), entered, kDigits, shownPaused);
}

void ParentalGate::Answer(bool passed) {
    // A late answer to a question already closed ends here, so no callback runs twice.
    if (!open) return;
    open = false;
    entered.clear();
    overlay::Close(dialog.Get());
    dialog.Reset();
    Trace("prompt", std::string("parental gate ") + (passed ? "passed" : "refused"));
    // The callback and its flag are taken out of the members before the call, because the callback
    // may ask a new question that fills them again.
    auto done = std::move(pending);
    auto gone = std::move(pendingGone);
    pending = nullptr;
    pendingGone.reset();
    if (done && !(gone && *gone)) done(passed);
}

} // namespace engine

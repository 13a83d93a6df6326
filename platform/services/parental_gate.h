#pragma once
// The parental gate: before the app sends anyone out of it (a store page,
// another game, the rating page, a web page), an adult answers a small
// question a young child cannot. In the window it is a dialog over the game
// (a sum with three answers and a cancel button); headless it is recorded
// (the "prompt" trace) and answered by the "gate" setting: pass, fail, or
// never. One question at a time: asking while one is open cancels the open
// one (it answers false).
#include <functional>
#include <memory>
#include <string>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/services/service_queue.h"

namespace engine {

enum class GateBehaviour { Ask, Pass, Fail, Silent };

class ParentalGate : public System {
public:
    static ParentalGate& Of(World& world);
    ParentalGate(World& world, GateBehaviour behaviour);

    void SetBehaviour(GateBehaviour b) { behaviour = b; }
    GateBehaviour Behaviour() const { return behaviour; }

    // done(true) once an adult passed; done(false) on a wrong answer or a
    // cancel. Never called when receiverGone reads true.
    void Ask(const std::string& reason, std::function<void(bool passed)> done, std::shared_ptr<bool> receiverGone = {});
    bool IsOpen() const { return open; }
    int TimesAsked() const { return asked; }
    // The question shown in the window and its answer.
    const std::string& Question() const { return question; }
    int Expected() const { return expected; }

    // The dialog's buttons, or a test.
    void Answer(bool passed);
    void AnswerNumber(int n) { Answer(n == expected); }

    void Run(Phase, World&) override {}

private:
    World& world;
    GateBehaviour behaviour;
    ServiceQueue& queue;
    Random rng;
    bool open = false;
    int asked = 0;
    std::string question;
    int expected = 0;
    std::function<void(bool)> pending;
    std::shared_ptr<bool> pendingGone;
    Handle<Object> dialog;
};

} // namespace engine

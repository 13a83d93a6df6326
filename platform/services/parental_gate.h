#pragma once
// The parental gate: before the app sends anyone out of it (a store page,
// another game, the rating page, a web page), an adult answers a small
// question a young child cannot: three digits written in words ("seven,
// two, five"), entered on a keypad of digits. A child pressing at random
// passes about once in a thousand tries, and each wrong answer holds the
// keypad for a short pause (kept across questions, so closing and asking
// again does not skip it). In the window it is a dialog over the game;
// headless it is recorded (the "prompt" trace) and answered by the "gate"
// setting: pass, fail, or never. One question at a time: asking while one
// is open cancels the open one (it answers false).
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
    static constexpr int kDigits = 3;
    static constexpr double kWrongPause = 3; // seconds the keypad holds after a wrong answer

    static ParentalGate& Of(World& world);
    ParentalGate(World& world, GateBehaviour behaviour);

    void SetBehaviour(GateBehaviour b) { behaviour = b; }
    GateBehaviour Behaviour() const { return behaviour; }

    // done(true) once an adult passed; done(false) on a cancel. Never called
    // when receiverGone reads true.
    void Ask(const std::string& reason, std::function<void(bool passed)> done, std::shared_ptr<bool> receiverGone = {});
    bool IsOpen() const { return open; }
    int TimesAsked() const { return asked; }
    // The question as shown ("seven, two, five") and its digits ("725").
    const std::string& Question() const { return question; }
    const std::string& Code() const { return code; }
    // The code as a number (725).
    int Expected() const { return std::stoi(code); }
    // The digits entered so far for the open question.
    const std::string& Entered() const { return entered; }
    // The keypad holds after a wrong answer.
    bool Paused() const;

    // The keypad: one digit. The last digit of a right answer passes; a
    // wrong one clears the entry and holds the keypad for kWrongPause.
    void PressDigit(int digit);
    // A whole answer at once (tests): the number's digits, as on the keypad.
    void AnswerNumber(int n);
    // Closes the question: passed, or refused (the dialog's cancel).
    void Answer(bool passed);

    // Three digits in words, for a code of digits: "725" -> "seven, two, five".
    static std::string InWords(const std::string& digits);

    void Run(Phase, World&) override;

private:
    void Refresh();

    World& world;
    GateBehaviour behaviour;
    ServiceQueue& queue;
    Random rng;
    bool open = false;
    int asked = 0;
    std::string question;
    std::string code;
    std::string entered;
    double pausedUntil = -1;
    bool shownPaused = false;
    std::function<void(bool)> pending;
    std::shared_ptr<bool> pendingGone;
    Handle<Object> dialog;
};

} // namespace engine

/*
 * Checks which addresses the link opener accepts and that a link opens only once the parental gate
 * has been passed. Open first tests the address, then puts a question to the gate, and the gate's
 * answer decides whether the link is opened and recorded in the history. The remaining tests work
 * the gate directly: one open question at a time, a three-digit code typed on a keypad, and a
 * pause after a wrong answer that time in the world must run out.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/link_opener.h"
#include "platform/services/parental_gate.h"
#include "platform/services/service_settings.h"
#include "tests/platform/services/service_test_world.h"

using namespace engine;

TEST(LinkOpener, OnlyHttpsAndStoreAddressesAreOpened) {
    struct Case {
        const char* address;
        bool allowed;
    };
    // The scheme is matched without regard to case, plain http is refused, and a scheme with
    // nothing after it is not enough. A user name before the host, a space or a line break also
    // rules an address out.
    for (Case c : {Case{"https://example.com/privacy", true}, Case{"market://details?id=com.wrenlet.game", true},
                   Case{"itms-apps://itunes.apple.com/app/id123", true}, Case{"HTTPS://Example.com", true},
                   Case{"https://play.google.com/store/apps/details?id=x", true}, Case{"http://example.com", false},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"intent://scan/#Intent;scheme=zxing;end", false}, Case{"", false}, Case{"market://", false},
                   Case{"https://", false}, Case{"https://user@evil.example/", false},
                   Case{"https://example.com/a b", false}, Case{"https://example.com/\n", false},
                   Case{"data:text/html,hi", false}, Case{"example.com", false}}) {
        std::string why;
        // IsAllowed fills in the reason on refusal, and the check below insists that it is not
        // left empty.
        EXPECT_EQ(LinkOpener::IsAllowed(c.address, why), c.allowed) << c.address << ": " << why;
        if (!c.allowed) {
            EXPECT_FALSE(why.empty()) << c.address;
        }
    }
}

TEST(LinkOpener, ALinkOpensOnlyAfterTheParentalGate) {
    struct Case {
        GateBehaviour gate;
        bool opened;
    };
    for (Case c : {Case{GateBehaviour::Pass, true}, Case{GateBehaviour::Fail, false}, Case{GateBehaviour::Silent, false}}) {
        svctest::ServiceWorld w;
        svctest::TraceRecorder trace;
        ParentalGate::Of(*w.world).SetBehaviour(c.gate);
        auto& links = LinkOpener::Of(*w.world);
        int answers = 0;
        bool opened = false;
        // True here means that the address was accepted and the gate was asked, not that the link
        // opened. That result comes later, through the callback.
        EXPECT_TRUE(links.Open("market://details?id=x", "more games", [&](bool o) {
            ++answers;
            opened = o;
        }));
        EXPECT_TRUE(links.History().empty()) << "never before the gate answers";
        w.RunFor(1);
        EXPECT_EQ(opened, c.opened);
        // A failed gate still answers once, with false, while a silent one leaves the callback
        // uncalled.
        EXPECT_EQ(answers, c.gate == GateBehaviour::Silent ? 0 : 1);
        EXPECT_EQ(links.History().size(), c.opened ? 1u : 0u);
        EXPECT_EQ(trace.Count("prompt: parental gate more games market://details?id=x"), 1);
        EXPECT_EQ(trace.Count("prompt: link more games market://details?id=x"), c.opened ? 1 : 0);
    }
}

TEST(LinkOpener, ARefusedAddressNeverReachesTheGate) {
    svctest::ServiceWorld w;
    LogCapture log;
    // Starts as true, so finding false afterwards proves that the callback ran, and ran before any
    // frame.
    bool opened = true;
    EXPECT_FALSE(LinkOpener::Of(*w.world).Open("file:///etc/passwd", "more games", [&](bool o) { opened = o; }));
    EXPECT_FALSE(opened);
    EXPECT_EQ(ParentalGate::Of(*w.world).TimesAsked(), 0);
    EXPECT_TRUE(log.Contains("refused"));
}

TEST(ParentalGate, AnswersTheOpenQuestionAndANewQuestionCancelsTheOldOne) {
    svctest::ServiceWorld w;
    auto& gate = ParentalGate::Of(*w.world);
    gate.SetBehaviour(GateBehaviour::Ask);
    std::vector<std::string> heard;
    gate.Ask("first", [&](bool ok) { heard.push_back(std::string("first ") + (ok ? "passed" : "refused")); });
    EXPECT_TRUE(gate.IsOpen());
    gate.Ask("second", [&](bool ok) { heard.push_back(std::string("second ") + (ok ? "passed" : "refused")); });
    // Adding one modulo 1000 gives a number that is in range and always wrong: 724 becomes 725,
    // and 999 wraps to 0.
    gate.AnswerNumber((gate.Expected() + 1) % 1000); // wrong: the question stays, the keypad pauses
    EXPECT_TRUE(gate.IsOpen());
    gate.Ask("third", [&](bool ok) { heard.push_back(std::string("third ") + (ok ? "passed" : "refused")); });
    // Waits out the pause left by the wrong answer, with a small margin. The third question
    // inherits that pause, and an answer given during it would be ignored.
    w.RunFor(float(ParentalGate::kWrongPause) + 0.1f);
    gate.AnswerNumber(gate.Expected());
    EXPECT_EQ(heard, (std::vector<std::string>{"first refused", "second refused", "third passed"}));
    EXPECT_FALSE(gate.IsOpen());
}

TEST(ParentalGate, TheQuestionIsThreeDigitsInWordsEnteredOnAKeypad) {
    EXPECT_EQ(ParentalGate::InWords("725"), "seven, two, five");
    // The code is handled as text, so a leading zero is kept and read out.
    EXPECT_EQ(ParentalGate::InWords("090"), "zero, nine, zero");
    svctest::ServiceWorld w;
    auto& gate = ParentalGate::Of(*w.world);
    gate.SetBehaviour(GateBehaviour::Ask);
    int passes = 0;
    gate.Ask("test", [&](bool ok) { passes += ok; });
    ASSERT_EQ(gate.Code().size(), 3u);
    EXPECT_EQ(gate.Question(), ParentalGate::InWords(gate.Code()));
    // Enters all digits but the last. Writing the bound as i + 1 < size avoids size() - 1, which
    // would wrap round for an empty code.
    for (size_t i = 0; i + 1 < gate.Code().size(); ++i) gate.PressDigit(gate.Code()[i] - '0');
    EXPECT_EQ(gate.Entered(), gate.Code().substr(0, 2));
    EXPECT_TRUE(gate.IsOpen());
    // The third digit submits the answer by itself; there is no separate confirm step.
    gate.PressDigit(gate.Code().back() - '0');
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(gate.IsOpen());
}

// A child pressing at random: a wrong answer holds the keypad for the pause,
// also when the gate is closed and asked again, and a press then counts for
// nothing; so a thousand random tries take a thousand pauses.
TEST(ParentalGate, AWrongAnswerHoldsTheKeypadForAPauseAcrossQuestions) {
    svctest::ServiceWorld w;
    auto& gate = ParentalGate::Of(*w.world);
    gate.SetBehaviour(GateBehaviour::Ask);
    bool passed = false;
    gate.Ask("test", [&](bool ok) { passed = ok; });
    int right = gate.Expected();
    gate.AnswerNumber((right + 1) % 1000);
    EXPECT_TRUE(gate.Paused());
    // The wrong digits are cleared, so typing after the pause starts from an empty entry.
    EXPECT_TRUE(gate.Entered().empty());
    gate.AnswerNumber(right); // at once: the keypad holds
    EXPECT_FALSE(passed);
    gate.Answer(false); // cancel and ask again: still held
    gate.Ask("again", [&](bool ok) { passed = ok; });
    // The expected number is read again because this is a new question. Even the right answer
    // counts for nothing here, since closing and asking again did not end the pause.
    gate.AnswerNumber(gate.Expected());
    EXPECT_FALSE(passed);
    EXPECT_TRUE(gate.IsOpen());
    w.RunFor(float(ParentalGate::kWrongPause) + 0.1f);
    EXPECT_FALSE(gate.Paused());
    gate.AnswerNumber(gate.Expected());
    EXPECT_TRUE(passed);
}

TEST(ParentalGate, WindowDialogTakesTheAnswer) {
    svctest::ServiceWorld w;
    // Has to be set before Ask, which creates the dialog object looked up below. The setting is
    // shared by the whole process, so the test turns it off again at its end.
    ServiceSettings::SetWindowed(true);
    auto& gate = ParentalGate::Of(*w.world);
    gate.SetBehaviour(GateBehaviour::Ask);
    bool passed = false;
    gate.Ask("test", [&](bool ok) { passed = ok; });
    EXPECT_NE(w.world->Find("ParentalGate"), nullptr);
    gate.AnswerNumber(gate.Expected());
    // Gives the world one frame before checking that the dialog object is gone.
    w.Frames(1);
    EXPECT_TRUE(passed);
    EXPECT_EQ(w.world->Find("ParentalGate"), nullptr);
    ServiceSettings::SetWindowed(false);
}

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
    for (Case c : {Case{"https://example.com/privacy", true}, Case{"market://details?id=com.wrenlet.game", true},
                   Case{"itms-apps://itunes.apple.com/app/id123", true}, Case{"HTTPS://Example.com", true},
                   Case{"https://play.google.com/store/apps/details?id=x", true}, Case{"http://example.com", false},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"intent://scan/#Intent;scheme=zxing;end", false}, Case{"", false}, Case{"market://", false},
                   Case{"https://", false}, Case{"https://user@evil.example/", false},
                   Case{"https://example.com/a b", false}, Case{"https://example.com/\n", false},
                   Case{"data:text/html,hi", false}, Case{"example.com", false}}) {
        std::string why;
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
        EXPECT_TRUE(links.Open("market://details?id=x", "more games", [&](bool o) {
            ++answers;
            opened = o;
        }));
        EXPECT_TRUE(links.History().empty()) << "never before the gate answers";
        w.RunFor(1);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(answers, c.gate == GateBehaviour::Silent ? 0 : 1);
        EXPECT_EQ(links.History().size(), c.opened ? 1u : 0u);
        EXPECT_EQ(trace.Count("prompt: parental gate more games market://details?id=x"), 1);
        EXPECT_EQ(trace.Count("prompt: link more games market://details?id=x"), c.opened ? 1 : 0);
    }
}

TEST(LinkOpener, ARefusedAddressNeverReachesTheGate) {
    svctest::ServiceWorld w;
    LogCapture log;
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
    gate.AnswerNumber(gate.Expected() + 1);
    gate.Ask("third", [&](bool ok) { heard.push_back(std::string("third ") + (ok ? "passed" : "refused")); });
    gate.AnswerNumber(gate.Expected());
    EXPECT_EQ(heard, (std::vector<std::string>{"first refused", "second refused", "third passed"}));
    EXPECT_FALSE(gate.IsOpen());
}

TEST(ParentalGate, WindowDialogTakesTheAnswer) {
    svctest::ServiceWorld w;
    ServiceSettings::SetWindowed(true);
    auto& gate = ParentalGate::Of(*w.world);
    gate.SetBehaviour(GateBehaviour::Ask);
    bool passed = false;
    gate.Ask("test", [&](bool ok) { passed = ok; });
    EXPECT_NE(w.world->Find("ParentalGate"), nullptr);
    gate.AnswerNumber(gate.Expected());
    w.Frames(1);
    EXPECT_TRUE(passed);
    EXPECT_EQ(w.world->Find("ParentalGate"), nullptr);
    ServiceSettings::SetWindowed(false);
}

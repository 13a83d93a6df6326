// The scenario script language: parsing and playing against a fake app.
#include <gtest/gtest.h>

#include <map>

#include "app/script/script.h"
#include "app/script/script_runner.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"

using namespace mirel;

namespace {

// One line for each form, so that an index into the commands picks out the form under test. The
// seconds field serves three of them: the length of a wait, the length of a drag and the time
// limit of an until.
TEST(ScriptParse, ReadsEveryCommandForm) {
    Script s;
    std::string error;
    ASSERT_TRUE(ParseScript(R"(# a comment line
wait 1.5
press Farm/Rake
tap 1 -2.5
drag Seed to Plots/Plot1 over 0.8
drag 0 0 3 3
release
key Escape
until scene FarmScene within 20
until pref GameOpen = 1
check active "Home/Play Button"
check event ClickToMode_FarmScene
shot out/home.png
relaunch
)", s, error)) << error;
    // The text has 14 lines, but the comment line makes no command, which leaves 13.
    ASSERT_EQ(s.commands.size(), 13u);
    EXPECT_FLOAT_EQ(s.commands[0].seconds, 1.5f);
    EXPECT_EQ(s.commands[1].from.object, "Farm/Rake");
    EXPECT_TRUE(s.commands[2].from.isPoint);
    EXPECT_FLOAT_EQ(s.commands[2].from.y, -2.5f);
    EXPECT_EQ(s.commands[3].to.object, "Plots/Plot1");
    EXPECT_FLOAT_EQ(s.commands[3].seconds, 0.8f);
    // This drag has no "over" part, so it gets the default length of half a second.
    EXPECT_FLOAT_EQ(s.commands[4].seconds, 0.5f);
    EXPECT_FLOAT_EQ(s.commands[7].seconds, 20);
    EXPECT_EQ(s.commands[8].condition.value, "1");
    EXPECT_EQ(s.commands[9].condition.subject, "Home/Play Button");
    EXPECT_EQ(s.commands[9].line, 11);
}

// Each text breaks one rule, and the message must contain the fragment. The empty first line in
// the second case shows that blank lines are counted, and "wait nan" that a text some number
// parsers accept is still refused as a time.
TEST(ScriptParse, RejectsBadLinesWithTheirNumber) {
    struct Case { const char* text; const char* fragment; };
    for (Case c : {Case{"wait", "line 1: expected a time"}, Case{"\nwait -1", "line 2"}, Case{"jump 3", "unknown command"},
                   Case{"press 1", "two numbers"}, Case{"check \"open", "unclosed quote"},
                   Case{"until weather sunny", "unknown condition"}, Case{"wait 1 2", "unexpected"},
                   Case{"wait nan", "expected a time"}, Case{"until pref Key", "expected a value"},
                   Case{"try wait 1", "try takes press, move, tap or drag"}, Case{"try", "try takes"},
                   Case{"until number \"Coin \" >= 5", "expected <, = or >"}, Case{"check number Coin > lots", "not a number"},
                   Case{"check number Coin", "expected <, = or >"}}) {
        Script s;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
}

// A fake app: one object that appears after a while, a pref, a scene name.
class FakeHost : public ScriptHost {
public:
    // The frame count is the fake app's only clock, and the answers below depend on it. The button
    // is active from frame 10, marked from 20, takes presses from 30 and is hinted from 40; the
    // scene changes at 60.
    int frames = 0;
    std::vector<std::string> input;
    std::map<std::string, std::string> prefs;
    void Frame() override {
        ++frames;
        if (frames == 30) engine::Trace("event", "GameOpen {}");
        if (frames == 5) engine::Log("Coin 100");
        if (frames == 15) engine::Log("Coin 112");
        if (frames == 16) engine::Log("Coins were counted"); // no number after the text
    }
    // At 60 frames a second, 0.1 in a script is 6 frames and 1 is 60, which is how the time limits
    // in the tests relate to the frame numbers above.
    float FrameSeconds() const override { return 1 / 60.f; }
    bool ObjectPoint(const std::string& path, engine::Vec2& w) override {
        if (path != "Button" || frames < 10) return false;
        // The fixed point makes any press on the button show up in the input list as "down 1".
        w = {1, 2};
        return true;
    }
    void PointerDown(engine::Vec2 w) override { input.push_back("down " + std::to_string(int(w.x))); }
    // Moves are recorded without their place, so a test can count them but not check their path.
    void PointerMove(engine::Vec2) override { input.push_back("move"); }
    void PointerUp(engine::Vec2) override { input.push_back("up"); }
    void Key(const std::string& n) override { input.push_back("key " + n); }
    std::string ActiveSceneName() override { return frames >= 60 ? "select" : "home"; }
    bool ObjectActive(const std::string& p) override { return p == "Button" && frames >= 10; }
    // The button shows at frame 10 and takes presses from frame 30 (it pops in).
    bool TakesPresses(const std::string& p, std::string& why) override {
        if (ObjectActive(p) && frames >= 30) return true;
        why = ObjectActive(p) ? "its button is switched off" : "it is not active";
        return false;
    }
    // The button exists from the first frame although it is active only from frame 10, so the two
    // questions get different answers early on.
    bool ObjectExists(const std::string& p) override { return p == "Button"; }
    bool ObjectMarked(const std::string& p) override { return p == "Button" && frames >= 20; }
    bool ObjectHinted(const std::string& p) override { return p == "Button" && frames >= 40; }
    bool PrefText(const std::string& k, std::string& v) override {
        auto it = prefs.find(k);
        if (it == prefs.end()) return false;
        v = it->second;
        return true;
    }
    // Fails every time, so that a test can check that the host's own error text reaches the
    // script's failure.
    bool Screenshot(const std::string&, std::string& error) override {
        error = "no renderer";
        return false;
    }
    // Leaves a pref behind that a later script line can check.
    void Relaunch() override { prefs["relaunched"] = "1"; }
    void Focus(bool focused) override { input.push_back(focused ? "foreground" : "background"); }
};

// Parses and runs a script in one go; a parse error and a failed line both come back in failure.
// Each call makes a new runner, but the host keeps its frames, prefs and input, so a second call
// on the same host goes on where the first stopped.
bool Play(FakeHost& host, const std::string& text, std::string& failure) {
    Script s;
    std::string error;
    if (!ParseScript(text, s, error)) {
        failure = error;
        return false;
    }
    ScriptRunner runner(host);
    bool ok = runner.Run(s);
    failure = runner.Failure();
    return ok;
}

// A number in the log: the latest line that starts with the text counts,
// compared as a number, not as the text it starts with.
TEST(ScriptRun, ANumberInTheLogIsComparedAsANumber) {
    std::string failure;
    {
        FakeHost host;
        EXPECT_FALSE(Play(host, "check number \"Coin \" > 99\n", failure)) << "no such line yet";
    }
    {
        FakeHost host; // "Coin 100" at frame 5, "Coin 112" at 15, a line without a number at 16
        // The wait of 0.1 runs 6 frames past frame 15 and so past "Coins were counted" at 16. That
        // line does not begin with "Coin " and its space, so 112 is still the latest number.
        EXPECT_TRUE(Play(host, "until number \"Coin \" = 100 within 1\ncheck number \"Coin \" < 101\n"
                               "until number \"Coin \" > 100 within 1\nwait 0.1\ncheck number \"Coin \" = 112\n",
                         failure))
            << failure;
    }
    {
        FakeHost host;
        EXPECT_FALSE(Play(host, "wait 0.5\ncheck number \"Coin \" > 112\n", failure)) << "112 is not more than 112";
        EXPECT_NE(failure.find("line 2"), std::string::npos) << failure;
    }
}

TEST(ScriptRun, UntilWaitsOnTheVirtualClockAndTapsReachTheObject) {
    FakeHost host;
    host.prefs["GameOpen"] = "1";
    std::string failure;
    // The button is active at frame 10 but marked only from 20, and check does not wait as until
    // does, so this script has to fail.
    ASSERT_TRUE(Play(host, "until active Button\ncheck marked Button\n", failure) == false);
    // GameOpen is traced once, at frame 30, while the script still waits for the hint at frame 40.
    // The later "until event" line therefore passes only if the runner remembers events from
    // before that line.
    ASSERT_TRUE(Play(host, "until marked Button\nuntil hinted Button\ntap Button\nuntil event GameOpen\ncheck pref GameOpen = 1\n"
                           "until scene select within 2\nkey Escape\nbackground\nforeground\nrelaunch\ncheck pref relaunched = 1\n",
                     failure))
        << failure;
    EXPECT_EQ(host.input, (std::vector<std::string>{"down 1", "up", "key Escape", "background", "foreground"}));
    EXPECT_GE(host.frames, 60);
}

TEST(ScriptRun, FailsAtTheFirstBrokenCheckNamingItsLine) {
    struct Case { const char* text; const char* fragment; };
    for (Case c : {Case{"wait 0.1\ncheck scene select\nwait 5", "line 2: check scene select"},
                   Case{"until scene nowhere within 0.5", "not met within"},
                   Case{"tap Missing", "no active object Missing"},
                   Case{"check pref Coins = 3", "Coins is not stored"},
                   Case{"shot x.png", "no renderer"}}) {
        FakeHost host;
        std::string failure;
        EXPECT_FALSE(Play(host, c.text, failure)) << c.text;
        EXPECT_NE(failure.find(c.fragment), std::string::npos) << failure;
    }
}

TEST(ScriptRun, ReadyWaitsForPressesAndAnUnheardPressIsNamedWhenALaterLineFails) {
    {
        FakeHost host;
        std::string failure;
        ASSERT_TRUE(Play(host, "until ready Button within 1\ntap Button\n", failure)) << failure;
        EXPECT_GE(host.frames, 30);
    }
    {
        // 0.1 seconds end before frame 10, so the reason given is that the button is not active,
        // not that it is switched off.
        FakeHost host;
        std::string failure;
        EXPECT_FALSE(Play(host, "until ready Button within 0.1\n", failure));
        EXPECT_NE(failure.find("Button does not take presses: it is not active"), std::string::npos) << failure;
    }
    FakeHost host;
    std::vector<std::string> traced;
    int sink = engine::AddTraceSink([&](std::string_view kind, std::string_view text) {
        if (kind == "script") traced.emplace_back(text);
    });
    std::string failure;
    EXPECT_FALSE(Play(host, "until active Button\ntap Button\ncheck pref Opened = 1\n", failure));
    // The sink writes into a local vector, so it is removed before the ASSERT below, which could
    // leave the test early.
    engine::RemoveTraceSink(sink);
    EXPECT_NE(failure.find("line 3: check pref Opened = 1"), std::string::npos) << failure;
    EXPECT_NE(failure.find("note: line 2 pressed Button, which did not take presses then: its button is switched off"),
              std::string::npos)
        << failure;
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("until ready Button"), std::string::npos) << traced[0];
}

TEST(ScriptRun, DragMovesInStepsBetweenTheTwoPlaces) {
    FakeHost host;
    // Starts past frame 10, so the button has a point to drag from at once.
    host.frames = 20;
    std::string failure;
    ASSERT_TRUE(Play(host, "drag Button to 5 5 over 0.1", failure)) << failure;
    ASSERT_GE(host.input.size(), 3u);
    EXPECT_EQ(host.input.front(), "down 1");
    EXPECT_EQ(host.input.back(), "up");
    // 0.1 seconds at 60 frames a second give 6 moves, one for each frame.
    EXPECT_EQ(std::count(host.input.begin(), host.input.end(), "move"), 6);
}

TEST(ScriptRun, TryLinesSkipWhatIsNotThereAndPlayWhatIs) {
    Script parsed;
    std::string error;
    ASSERT_TRUE(ParseScript("try drag Button to 5 5\ndrag Button to 5 5", parsed, error)) << error;
    EXPECT_TRUE(parsed.commands[0].optional);
    EXPECT_FALSE(parsed.commands[1].optional);

    struct Case { const char* what; const char* script; bool passes; std::vector<std::string> input; bool skipped; };
    // A fresh host starts at frame 0, so without an "until active" line the button is not there
    // yet. In the last case the press has already gone down when the target turns out to be
    // missing, so an "up" must follow or the pointer would stay pressed.
    const Case cases[] = {
        {"a tap on an object not there yet", "try tap Button\ntry press Button", true, {}, true},
        {"a drag from an object not there", "try drag Button to 1 1", true, {}, true},
        {"the same without try", "drag Button to 1 1", false, {}, false},
        {"once there, it plays", "until active Button\ntry tap Button", true, {"down 1", "up"}, false},
        {"a drag to an object not there lets go", "until active Button\ntry drag Button to Elsewhere", true, {"down 1", "up"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHost host;
        std::vector<std::string> traced;
        int sink = engine::AddTraceSink([&](std::string_view kind, std::string_view text) {
            // Other script traces, such as the hint about a press that was not taken, must not
            // count as a skip.
            if (kind == "script" && text.find("skipped") != std::string_view::npos) traced.emplace_back(text);
        });
        std::string failure;
        // EXPECT rather than ASSERT, so that a failing case still gets to the line that removes
        // its sink.
        EXPECT_EQ(Play(host, c.script, failure), c.passes) << failure;
        engine::RemoveTraceSink(sink);
        EXPECT_EQ(host.input, c.input);
        EXPECT_EQ(!traced.empty(), c.skipped);
    }
}

} // namespace

// `mirel --headless --monkey` as a program: a seed replays the same play
// (a report is only useful if the seed brings the break back), a broken
// invariant exits non-zero with the seed, the event and the command that
// repeats it, and a bad monkey setting is said and ignored.
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/robustness/child_process.h"

namespace fs = std::filesystem;

namespace {

struct MonkeyResult {
    int code = -1;
    std::string output;
};

MonkeyResult PlayMonkey(const std::string& name, std::vector<std::string> extra) {
    fs::path data = fs::temp_directory_path() / ("mirel-monkey-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(data);
    std::vector<std::string> args = {MIREL_EXE, "--headless", "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    MonkeyResult r;
    r.code = robustness::RunProgram(args, 300, r.output);
    fs::remove_all(data);
    return r;
}

// The monkey's own lines: what it played, in order.
std::string MonkeyLines(const std::string& output) {
    std::string lines;
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        if (output.compare(at, 8, "monkey: ") == 0) lines += output.substr(at, end - at + 1);
        at = end + 1;
    }
    return lines;
}

} // namespace

TEST(MonkeyRun, TheSameSeedPlaysTheSameEventsAndAnotherSeedOthers) {
    const std::vector<std::string> args = {"--monkey", "40", "--scene", "home", "--set", "monkey.trace=1"};
    auto with = [&](const char* seed) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--seed", seed});
        return a;
    };
    MonkeyResult first = PlayMonkey("a", with("11")), second = PlayMonkey("b", with("11")), other = PlayMonkey("c", with("12"));
    ASSERT_EQ(first.code, 0) << first.output;
    ASSERT_EQ(second.code, 0) << second.output;
    ASSERT_EQ(other.code, 0) << other.output;
    EXPECT_NE(MonkeyLines(first.output).find("event 40"), std::string::npos) << first.output;
    EXPECT_EQ(MonkeyLines(first.output), MonkeyLines(second.output));
    EXPECT_NE(MonkeyLines(first.output), MonkeyLines(other.output));
}

TEST(MonkeyRun, ABrokenInvariantExitsWithTheSeedTheEventAndTheCommandThatRepeatsIt) {
    MonkeyResult r = PlayMonkey("bound", {"--monkey", "20", "--seed", "5", "--set", "monkey.max_objects=1"});
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("monkey: FAILED at event 0"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("more than the bound of 1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("mirel --headless --monkey 20 --seed 5"), std::string::npos) << r.output;
}

TEST(MonkeyRun, ABadMonkeySettingIsSaidAndTheBoundStays) {
    MonkeyResult r = PlayMonkey("setting", {"--monkey", "5", "--seed", "3", "--set", "monkey.max_objects=lots"});
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("monkey.max_objects=lots is not a number"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("monkey: passed 5 events of seed 3"), std::string::npos) << r.output;
}

// In the farm the monkey mostly plays what the game marks (the bin, the
// rubbish into it, the scarecrow onto its spot...), so a short run already
// gets several stages deep, and the run ends with how deep each scene got.
// monkey.stay brings play back into the farm whenever a home or next
// button takes it out, so the depth does not hang on what the activity
// list holds.
TEST(MonkeyRun, InAMarkingSceneTheMonkeyPlaysTheMarksAndSaysHowDeepItGot) {
    MonkeyResult r = PlayMonkey("marks", {"--monkey", "150", "--seed", "1", "--scene", "FarmScene", "--set", "monkey.trace=1", "--set", "monkey.stay=1"});
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string lines = MonkeyLines(r.output);
    // A line with every one of the parts, in that order.
    auto played = [&](std::vector<std::string> parts) {
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            size_t at = 0;
            bool all = true;
            for (const std::string& part : parts) {
                at = line.find(part, at);
                if (at == std::string::npos) {
                    all = false;
                    break;
                }
                at += part.size();
            }
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(played({"FarmScene mark tap  (", ") Farm/Bin"})) << lines;
    EXPECT_TRUE(played({"FarmScene mark drag  (", ") Farm/Rubbish/Piece", " -> (", ") Farm/Bin/PutIn"})) << lines;
    const size_t depth = lines.find("monkey: depth FarmScene: stage ");
    ASSERT_NE(depth, std::string::npos) << lines;
    EXPECT_GE(std::stoi(lines.substr(depth + 31)), 3) << lines.substr(depth, 80);
    EXPECT_NE(lines.find("monkey: depth home: no stage traced"), std::string::npos);
}

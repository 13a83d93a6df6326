#pragma once
// What a run of mirel is told: from the command line, then the environment
// (MIREL_DATA_DIR, MIREL_CONTENT, MIREL_SEED, ...), then defaults.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mirel {

struct Settings {
    bool headless = false;
    bool help = false;
    std::string script;          // --script FILE
    std::string shot;            // --shot FILE
    int frames = -1;             // --frames N (with --shot or alone)
    float seconds = -1;          // --seconds S
    int fps = 60;                // virtual frames per second when headless
    std::uint64_t seed = 0;      // 0: from the clock
    bool seedGiven = false;
    std::string dataDir;         // --data-dir
    std::string content;         // --content URL (file:// or http[s]://)
    std::string scene;           // --scene NAME: start there instead of the first scene
    long long monkeyEvents = -1; // --monkey N
    std::string check;           // `mirel check FOLDER`
    bool listTypes = false;      // `mirel types`
    // Service behaviour (--set key=value), read by the services' stand-ins.
    std::map<std::string, std::string> values;
};

// A --set value that must be a number: nothing when it is not given; when
// it is given but is no number, a warning saying so, and nothing.
std::optional<double> NumberSetting(const Settings& s, const std::string& key);

// Parses argv; on a bad argument returns false with error set.
bool ParseSettings(const std::vector<std::string>& args, Settings& out, std::string& error);
// Fills what the command line left open from the environment.
void ApplyEnvironment(Settings& s);
const char* UsageText();

} // namespace mirel

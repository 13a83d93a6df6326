/*
 * Fills the settings from arguments and then from environment variables, which touch only fields
 * still open: an empty string, a seed not given, a key not present. ParseSettings therefore has to
 * run before ApplyEnvironment. Arguments are strict, and a bad one stops parsing with an error,
 * while an unusable environment entry is passed over silently. The values given as KEY=VALUE stay
 * text until NumberSetting is asked for one.
 */
#include "app/settings.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"

namespace mirel {
namespace {

// The whole text must be used up: 12 passes, 12x does not, and out is then left alone. A number
// too large for long long comes back as the nearest limit, so the range checks for frames and fps
// still reject it.
bool ToInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end) return false;
    out = v;
    return true;
}

// Refuses inf and nan as well; nan would slip through a caller's test for negative values, because
// comparisons with it are false.
bool ToFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (*end || !std::isfinite(v)) return false;
    out = float(v);
    return true;
}

} // namespace

std::optional<double> NumberSetting(const Settings& s, const std::string& key) {
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    // The first test catches an empty value, as in `--set speed=`, where strtod reads nothing and
    // *end alone would look fine. Hence `speed=` and `speed=fast` both warn, while `speed=0.5`
    // gives 0.5.
    if (end == it->second.c_str() || *end || !std::isfinite(v)) {
        engine::LogWarning(key + "=" + it->second + " is not a number; it is not used");
        return std::nullopt;
    }
    return v;
}

// Written by hand beside ParseSettings: an option added there appears in the help only if it is
// added here too.
const char* UsageText() {
    return "usage: mirel [options]            play in a window\n"
           "       mirel --headless [options] play without a window\n"
           "       mirel check FOLDER         validate scene and template files\n"
           "       mirel types                list component types and their fields\n"
           "options:\n"
           "  --headless            no window; a virtual clock of --fps frames per second\n"
           "  --script FILE         play a scenario script (see docs/scripting.md)\n"
           "  --monkey N            play N random input events (with --seed)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --shot FILE           save a PNG of the last frame\n"
           "  --scene NAME          start in this scene instead of the first one\n"
           "  --seed N              seed of the run's random numbers\n"
           "  --fps N               headless frames per second (default 60)\n"
           "  --data-dir DIR        where preferences, cache and logs live\n"
           "  --content URL         content base address (file:// or http[s]://)\n"
           "  --set KEY=VALUE       a setting for the service stand-ins (repeatable)\n"
           "  --help                this text\n"
           "environment: MIREL_DATA_DIR, MIREL_CONTENT, MIREL_SEED, MIREL_SET (KEY=VALUE;KEY=VALUE)\n";
}

// Fields are written as the arguments are read, so a repeated option takes its last value, and
// after an error the settings hold whatever came before the bad argument.
bool ParseSettings(const std::vector<std::string>& args, Settings& s, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands and moves i past it, so it is not read as an
        // option: `--shot --help` saves to a file named --help.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n;
        if (a == "--help" || a == "-h") s.help = true;
        else if (a == "--headless") s.headless = true;
        else if (a == "--script") { if (!value(s.script)) return false; s.headless = true; }
        else if (a == "--shot") { if (!value(s.shot)) return false; }
        else if (a == "--scene") { if (!value(s.scene)) return false; }
        else if (a == "--data-dir") { if (!value(s.dataDir)) return false; }
        else if (a == "--content") { if (!value(s.content)) return false; }
        else if (a == "--frames") {
            // The order of the tests matters, as n has a value only once ToInt succeeds. The upper
            // limit keeps the cast to int in range. A missing value ends with this message too,
            // replacing the one set by the helper.
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 100000000) { error = "--frames needs a whole number"; return false; }
            s.frames = int(n);
        } else if (a == "--seconds") {
            if (!value(v) || !ToFloat(v, s.seconds) || s.seconds < 0) { error = "--seconds needs a number"; return false; }
        } else if (a == "--fps") {
            if (!value(v) || !ToInt(v, n) || n < 1 || n > 1000) { error = "--fps needs a number from 1 to 1000"; return false; }
            s.fps = int(n);
        } else if (a == "--seed") {
            if (!value(v) || !ToInt(v, n)) { error = "--seed needs a whole number"; return false; }
            // A negative seed is allowed and wraps around, -1 becoming the largest 64-bit value.
            // The flag below records that a seed was given, so even an explicit 0 is not replaced
            // from the environment.
            s.seed = std::uint64_t(n);
            s.seedGiven = true;
        } else if (a == "--monkey") {
            if (!value(v) || !ToInt(v, n) || n < 0) { error = "--monkey needs a number of events"; return false; }
            s.monkeyEvents = n;
            s.headless = true;
        } else if (a == "--set") {
            if (!value(v)) return false;
            // Splits at the first =, so `a=b=c` stores b=c under a, and `a=` stores an empty
            // value. Repeating a key replaces its earlier value.
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) { error = "--set needs KEY=VALUE"; return false; }
            s.values[v.substr(0, eq)] = v.substr(eq + 1);
        } else if (a == "check" && i == 0) {
            // Accepted only as the first argument; further along, the same word is an unknown
            // argument. Options may follow the folder.
            if (!value(s.check)) return false;
        } else if (a == "types" && i == 0) {
            s.listTypes = true;
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    return true;
}

void ApplyEnvironment(Settings& s) {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        // getenv returns null for an unset variable, from which a std::string must not be built;
        // unset and empty variables thus count the same.
        return v ? v : "";
    };
    if (s.dataDir.empty()) s.dataDir = env("MIREL_DATA_DIR");
    if (s.content.empty()) s.content = env("MIREL_CONTENT");
    if (!s.seedGiven) {
        long long n;
        // Text that is not a whole number, or no text, leaves the seed marked as not given.
        if (ToInt(env("MIREL_SEED"), n)) {
            s.seed = std::uint64_t(n);
            s.seedGiven = true;
        }
    }
    std::string sets = env("MIREL_SET");
    size_t start = 0;
    // Walks the list between semicolons. From `a=1;;b;=3;c=4` it takes a and c; the empty item,
    // the one without = and the one without a key are skipped. Keys already present stay, so the
    // command line wins, and within the list the first of two equal keys wins, unlike with --set.
    while (start < sets.size()) {
        size_t end = sets.find(';', start);
        std::string item = sets.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t eq = item.find('=');
        if (eq != std::string::npos && eq > 0 && !s.values.count(item.substr(0, eq)))
            s.values[item.substr(0, eq)] = item.substr(eq + 1);
        // No further semicolon means this was the last item; adding 1 to npos would wrap start to
        // 0 and read the list forever.
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

} // namespace mirel

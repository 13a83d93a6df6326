/*
 * Keeps one process-wide map of text values, filled by Configure, LoadFile and Set, and parsed
 * afresh at each typed read. The typed getters share a pattern: a missing key gives the fallback
 * silently, a present but unusable value gives it with a warning. One non-recursive mutex guards
 * the map and the windowed flag, so code that holds it must not call the other accessors.
 */
#include "platform/services/service_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/core/log.h"

namespace engine {

std::mutex ServiceSettings::mutex;
std::map<std::string, std::string> ServiceSettings::values;
bool ServiceSettings::windowed = false;

namespace {

// Text of blanks alone becomes empty. Including \r lets files with CRLF line ends read the same.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

void ServiceSettings::Configure(const std::map<std::string, std::string>& given) {
    Reset();
    if (auto it = given.find("services.file"); it != given.end() && !it->second.empty()) LoadFile(it->second);
    // Taken only after LoadFile, which locks through Set and would deadlock otherwise. The given
    // values are written last so that they override the file's.
    std::lock_guard lock(mutex);
    for (auto& [k, v] : given) values[k] = v;
}

bool ServiceSettings::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        LogWarning("service settings: cannot read " + path + "; the command line and defaults hold");
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Comments are cut before the line is split, so a value cannot contain '#': "a=b#c" stores
        // "b".
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        size_t eq = line.find('=');
        // A line without '=' and one with nothing before it both end up with an empty key and are
        // skipped below.
        std::string key = eq == std::string::npos ? "" : Trim(line.substr(0, eq));
        if (key.empty()) {
            LogWarning("service settings: " + path + ":" + std::to_string(number) + " is not KEY=VALUE; skipped");
            continue;
        }
        // Only the first '=' splits, so "k=x=1" stores "x=1". "k=" stores an empty value, and Has
        // then returns true.
        Set(key, Trim(line.substr(eq + 1)));
    }
    return true;
}

void ServiceSettings::Set(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex);
    values[key] = value;
}

// Clears the values only; the windowed flag keeps its setting.
void ServiceSettings::Reset() {
    std::lock_guard lock(mutex);
    values.clear();
}

bool ServiceSettings::Has(const std::string& key) {
    std::lock_guard lock(mutex);
    return values.count(key) != 0;
}

std::string ServiceSettings::Get(const std::string& key, const std::string& fallback) {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

double ServiceSettings::GetDouble(const std::string& key, double fallback) {
    // Infinite bounds switch the range test off and leave the finiteness test in force.
    return GetDouble(key, fallback, -HUGE_VAL, HUGE_VAL);
}

double ServiceSettings::GetDouble(const std::string& key, double fallback, double lo, double hi) {
    if (!Has(key)) return fallback;
    std::string text = Get(key);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // At least one character must convert and only blanks may follow: "5 " passes, while "5s" and
    // an empty value fail.
    bool whole = end && end != text.c_str() && Trim(end).empty();
    // strtod accepts "inf" and "nan", and NaN would slip through both range comparisons, hence the
    // isfinite test.
    if (!whole || errno == ERANGE || !std::isfinite(v) || v < lo || v > hi) {
        LogWarning("service settings: " + key + "=" + text + " is not a number in range; using " +
                   std::to_string(fallback));
        return fallback;
    }
    return v;
}

long long ServiceSettings::GetInt(const std::string& key, long long fallback, long long lo, long long hi) {
    if (!Has(key)) return fallback;
    std::string text = Get(key);
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    bool whole = end && end != text.c_str() && Trim(end).empty();
    // strtoll clamps on overflow, so ERANGE is what tells a clamped result from a genuine limit.
    // Base 10 stops at the first other character, so "1.5" and "0x10" are refused as not whole.
    if (!whole || errno == ERANGE || v < lo || v > hi) {
        LogWarning("service settings: " + key + "=" + text + " is not a whole number in range; using " +
                   std::to_string(fallback));
        return fallback;
    }
    return v;
}

bool ServiceSettings::GetBool(const std::string& key, bool fallback) {
    if (!Has(key)) return fallback;
    std::string v = Get(key);
    // Matching is case-sensitive: "True" matches neither list and gives the fallback with a
    // warning.
    if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
    if (v == "false" || v == "no" || v == "off" || v == "0") return false;
    LogWarning("service settings: " + key + "=" + v + " is not true or false; using " + (fallback ? "true" : "false"));
    return fallback;
}

std::string ServiceSettings::GetChoice(const std::string& key, std::initializer_list<const char*> choices,
                                       const std::string& fallback) {
    // A missing key returns the fallback argument without checking it against choices, so callers
    // must pass a word they handle.
    if (!Has(key)) return fallback;
    std::string v = Get(key);
    std::string known;
    for (const char* c : choices) {
        if (v == c) return v;
        // Collects the words for the warning, as in "real, virtual".
        known += std::string(known.empty() ? "" : ", ") + c;
    }
    LogWarning("service settings: " + key + "=" + v + " is none of " + known + "; using " + fallback);
    return fallback;
}

void ServiceSettings::SetWindowed(bool on) {
    std::lock_guard lock(mutex);
    windowed = on;
}

bool ServiceSettings::Windowed() {
    std::lock_guard lock(mutex);
    return windowed;
}

} // namespace engine

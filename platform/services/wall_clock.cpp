/*
 * Serves UTC time as seconds since 1970, either from the system clock or from a virtual value that
 * moves only through UseVirtual and Advance. A mutex guards the mode and that value. Format and
 * Parse do their own calendar arithmetic through day counts, so the process time zone plays no
 * part.
 */
#include "platform/services/wall_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

std::mutex WallClock::mutex;
bool WallClock::virtualMode = false;
double WallClock::virtualNow = 0;

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 -
    // 719468 gives 0.
    return era * 146097 + (long long)doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based year.
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 0 is March and 10 is January; the next line restores the
    // calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Takes exactly count digits, with no sign or blank, and fails when the text is too short.
bool Digits(const std::string& s, size_t at, size_t count, int& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

unsigned DaysInMonth(long long y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

} // namespace

double WallClock::SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double WallClock::Now() {
    std::lock_guard lock(mutex);
    // SystemNow takes no lock, so it can be called while the mutex is held.
    return virtualMode ? virtualNow : SystemNow();
}

void WallClock::UseReal() {
    std::lock_guard lock(mutex);
    virtualMode = false;
}

void WallClock::UseVirtual(double startSeconds) {
    std::lock_guard lock(mutex);
    virtualMode = true;
    virtualNow = startSeconds;
}

bool WallClock::IsVirtual() {
    std::lock_guard lock(mutex);
    return virtualMode;
}

void WallClock::Advance(double seconds) {
    std::lock_guard lock(mutex);
    // Virtual time never runs backwards here: zero, negative and non-finite steps are ignored, and
    // so is any step in real mode.
    if (virtualMode && std::isfinite(seconds) && seconds > 0) virtualNow += seconds;
}

std::string WallClock::Format(double utcSeconds) {
    if (!std::isfinite(utcSeconds)) utcSeconds = 0;
    long long millis = (long long)std::floor(utcSeconds * 1000.0 + 0.5);
    // Rounds down for times before 1970 so that ms stays within 0..999: -0.5 s gives secs -1 and
    // ms 500, printed as 1969-12-31T23:59:59.500Z.
    long long secs = millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
    int ms = int(millis - secs * 1000);
    long long days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    long long rest = secs - days * 86400;
    long long y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03dZ", y, m, d, rest / 3600,
                  rest / 60 % 60, rest % 60, ms);
    return buf;
}

bool WallClock::Parse(const std::string& s, double& out) {
    int y, mo, d, h, mi, sec;
    // The size test must precede the direct indexing of s; Digits checks its own bounds.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
        !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, sec))
        return false;
    // The month is checked first because DaysInMonth uses it as a table index. A leap second (60)
    // is refused.
    if (mo < 1 || mo > 12 || d < 1 || unsigned(d) > DaysInMonth(y, unsigned(mo)) || h > 23 || mi > 59 || sec > 59)
        return false;
    size_t at = 19;
    double fraction = 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
        double scale = 0.1;
        size_t first = at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            fraction += (s[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        // A dot needs at least one digit after it; ".25" adds 0.2 and 0.05.
        if (at == first) return false;
    }
    std::string zone = s.substr(at);
    if (zone != "Z" && zone != "+00:00") return false;
    // out is written only on success, so a failed parse leaves the caller's value alone.
    out = double(DaysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + sec) + fraction;
    return true;
}

} // namespace engine

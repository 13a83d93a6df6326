/*
 * Turns script text into commands in layers: a line is split into words, its first word picks the
 * command, and shared helpers read places and conditions from the words after it. The helpers
 * advance a word index owned by the caller, so the next step continues exactly where they stopped.
 * Errors travel up as a bare reason and get their line number only at the top. Object paths and
 * scene names are stored as written; whether they exist shows only when the script is played.
 */
#include "app/script/script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace mirel {
namespace {

// Splits a line into words; "double quoted" words may hold spaces.
bool Words(const std::string& line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // A # opens a comment only where a word would begin: `tap a #b` ends after a, while in
        // `tap a#b` the # belongs to the path.
        if (i >= line.size() || line[i] == '#') break;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unclosed quote";
                return false;
            }
            // The quotes are dropped and there is no escape, so a quoted word cannot hold a quote
            // itself. An empty pair still adds a word, an empty one.
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // A quote in the middle of a bare word is an ordinary character: `a"b c"` becomes the
            // two words a"b and c".
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// Takes the word only if strtod consumes all of it and the result is finite: 12 and 1e3 pass; 12s,
// inf and nan do not. On failure out keeps its old value, and Place relies on the plain yes or no
// to tell points from paths.
bool Number(const std::string& w, float& out) {
    if (w.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(w.c_str(), &end);
    if (end != w.c_str() + w.size() || !std::isfinite(v)) return false;
    out = float(v);
    return true;
}

// A place starts at words[i]: two numbers are a world point, else an object path.
bool Place(const std::vector<std::string>& w, size_t& i, ScriptPlace& out, std::string& error) {
    if (i >= w.size()) {
        error = "expected an object path or a point";
        return false;
    }
    float x, y;
    // The point is tried first and i moves only on success. `3 4` is a point, `Coin 4` goes on to
    // be the path Coin with 4 left for the caller, and `3 Coin` is an error below instead of a
    // path named 3.
    if (i + 1 < w.size() && Number(w[i], x) && Number(w[i + 1], y)) {
        out.isPoint = true;
        out.x = x;
        out.y = y;
        i += 2;
        return true;
    }
    if (Number(w[i], x)) {
        error = "a point needs two numbers";
        return false;
    }
    out.object = w[i++];
    return true;
}

// Reads one condition and leaves i just behind its last word, so an until line can go on to read
// its timeout. On failure c and i may be half advanced; the callers then drop the whole command.
bool Condition(const std::vector<std::string>& w, size_t& i, ScriptCondition& c, std::string& error) {
    if (i >= w.size()) {
        error = "expected a condition";
        return false;
    }
    const std::string kind = w[i++];
    using K = ScriptCondition::Kind;
    // Only checks that a word is left; taking it and moving i stays with the code that follows.
    auto need = [&](const char* what) {
        if (i >= w.size()) {
            error = std::string("expected ") + what + " after " + kind;
            return false;
        }
        return true;
    };
    if (kind == "scene" || kind == "active" || kind == "inactive" || kind == "exists" || kind == "missing" ||
        kind == "ready" || kind == "clear" || kind == "log" || kind == "event" || kind == "sound" || kind == "marked" || kind == "hinted") {
        if (!need("a value")) return false;
        // Sound is what remains when no other word matches, so a word added to the test above also
        // needs its own arm here, or it would quietly become a sound condition.
        c.kind = kind == "scene" ? K::Scene : kind == "active" ? K::Active : kind == "inactive" ? K::Inactive
               : kind == "exists" ? K::Exists : kind == "missing" ? K::Missing : kind == "ready" ? K::Ready : kind == "clear" ? K::Clear
               : kind == "log" ? K::Log : kind == "event" ? K::Event : kind == "marked" ? K::Marked
               : kind == "hinted" ? K::Hinted : K::Sound;
        c.subject = w[i++];
        return true;
    }
    if (kind == "pref") {
        if (!need("a key")) return false;
        c.kind = K::Pref;
        c.subject = w[i++];
        // The = is optional: `pref coins = 5` and `pref coins 5` give the same condition.
        if (i < w.size() && w[i] == "=") ++i;
        if (!need("a value")) return false;
        c.value = w[i++];
        return true;
    }
    if (kind == "number") {
        // number "Coin " > 100: the number after TEXT in the latest log line that starts with it
        if (!need("a text")) return false;
        c.kind = K::Number;
        c.subject = w[i++];
        if (!need("<, = or >")) return false;
        const std::string op = w[i++];
        if (op != "<" && op != "=" && op != ">") {
            error = "expected <, = or > after number \"" + c.subject + "\", not \"" + op + "\"";
            return false;
        }
        c.compare = op[0];
        if (!need("a number")) return false;
        // Kept as text, as in the other conditions; the conversion below only proves that it is a
        // number, and the runner converts it again when it compares.
        c.value = w[i++];
        char* end = nullptr;
        std::strtod(c.value.c_str(), &end);
        if (end == c.value.c_str() || *end) {
            error = "\"" + c.value + "\" is not a number";
            return false;
        }
        return true;
    }
    if (kind == "trace") {
        if (!need("a kind")) return false;
        c.kind = K::Trace;
        c.subject = w[i++];
        if (!need("a text")) return false;
        c.value = w[i++];
        return true;
    }
    error = "unknown condition \"" + kind + "\"";
    return false;
}

bool ParseLine(const std::vector<std::string>& w, ScriptCommand& cmd, std::string& error) {
    using K = ScriptCommand::Kind;
    // w[0] is there because ParseScript skips lines without words. The rest is parsed as a line of
    // its own, and since it must begin with one of four verbs, a second try is refused and the
    // recursion goes one level deep.
    if (w[0] == "try") {
        const std::vector<std::string> rest(w.begin() + 1, w.end());
        if (rest.empty() || (rest[0] != "press" && rest[0] != "move" && rest[0] != "tap" && rest[0] != "drag")) {
            error = "try takes press, move, tap or drag";
            return false;
        }
        cmd.optional = true;
        return ParseLine(rest, cmd, error);
    }
    const std::string& verb = w[0];
    size_t i = 1;
    // Reads a time that may be zero but not negative, and steps past it only when it is good.
    auto seconds = [&](float& out, const char* what) {
        if (i >= w.size() || !Number(w[i], out) || out < 0) {
            error = std::string("expected ") + what + " in seconds";
            return false;
        }
        ++i;
        return true;
    };
    if (verb == "wait") {
        cmd.kind = K::Wait;
        if (!seconds(cmd.seconds, "a time")) return false;
    } else if (verb == "press" || verb == "move" || verb == "tap") {
        cmd.kind = verb == "press" ? K::Press : verb == "move" ? K::Move : K::Tap;
        if (!Place(w, i, cmd.from, error)) return false;
    } else if (verb == "release") {
        cmd.kind = K::Release;
    } else if (verb == "drag") {
        cmd.kind = K::Drag;
        if (!Place(w, i, cmd.from, error)) return false;
        if (i < w.size() && w[i] == "to") ++i;
        if (!Place(w, i, cmd.to, error)) return false;
        // Half a second unless the line says more. The words to and over may be left out: `drag A
        // to B over 2` and `drag A B 2` parse alike, but a bare over without a time is an error.
        cmd.seconds = 0.5f;
        if (i < w.size()) {
            if (w[i] == "over") ++i;
            if (!seconds(cmd.seconds, "a duration")) return false;
        }
    } else if (verb == "key") {
        cmd.kind = K::Key;
        if (i >= w.size()) {
            error = "expected a key name";
            return false;
        }
        cmd.name = w[i++];
    } else if (verb == "until" || verb == "check") {
        cmd.kind = verb == "until" ? K::Until : K::Check;
        if (!Condition(w, i, cmd.condition, error)) return false;
        // The default timeout for until. A check is tested once and takes no time, so in `check
        // active A 5` the 5 is left over and rejected at the end.
        cmd.seconds = 10;
        if (cmd.kind == K::Until && i < w.size()) {
            if (w[i] == "within") ++i;
            if (!seconds(cmd.seconds, "a timeout")) return false;
        }
    } else if (verb == "shot") {
        cmd.kind = K::Shot;
        if (i >= w.size()) {
            error = "expected a file name";
            return false;
        }
        cmd.name = w[i++];
    } else if (verb == "relaunch") {
        cmd.kind = K::Relaunch;
    } else if (verb == "background" || verb == "foreground") {
        cmd.kind = K::Focus;
        cmd.focused = verb == "foreground";
    } else if (verb == "print") {
        cmd.kind = K::Print;
        // Words are joined again with single spaces, so quotes and wider gaps in the line do not
        // reach the output.
        for (; i < w.size(); ++i) cmd.name += (cmd.name.empty() ? "" : " ") + w[i];
    } else {
        error = "unknown command \"" + verb + "\"";
        return false;
    }
    // Each branch has to move i past the words it used; this one test then catches extra words for
    // all commands, such as `release now`.
    if (i < w.size()) {
        error = "unexpected \"" + w[i] + "\"";
        return false;
    }
    return true;
}

} // namespace

// Blank and comment lines are counted but add no command, so numbers match the script text. After
// a failure out still holds the commands read before the bad line.
bool ParseScript(const std::string& text, Script& out, std::string& error) {
    out.commands.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline removes only the newline; a carriage return from Windows line ends would
        // otherwise stick to the last word and spoil a path or number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string why;
        if (!Words(line, words, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        if (words.empty()) continue;
        ScriptCommand cmd;
        cmd.line = number;
        cmd.text = line;
        if (!ParseLine(words, cmd, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        out.commands.push_back(std::move(cmd));
    }
    return true;
}

} // namespace mirel

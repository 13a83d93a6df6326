#pragma once
// Scenario scripts: plain text, one command per line, '#' starts a comment.
// The language is described in docs/scripting.md.
#include <string>
#include <vector>

namespace mirel {

// A place on screen: a named object (its world position) or a world point.
struct ScriptPlace {
    bool isPoint = false;
    std::string object;
    float x = 0, y = 0;
};

// What until/check test.
struct ScriptCondition {
    enum class Kind { Scene, Active, Inactive, Exists, Missing, Ready, Clear, Pref, Log, Event, Sound, Trace, Marked, Hinted, Number } kind = Kind::Scene;
    std::string subject; // scene name, object path, pref key, text, trace kind
    std::string value;   // pref value, trace text, number compared to
    char compare = '=';  // number: '<', '=' or '>'
};

struct ScriptCommand {
    enum class Kind { Wait, Press, Move, Release, Tap, Drag, Key, Until, Check, Shot, Relaunch, Focus, Print } kind = Kind::Wait;
    int line = 0;
    std::string text;     // the line as written, for failure messages
    float seconds = 0;    // wait, drag duration, until timeout
    bool focused = false; // background: false, foreground: true
    ScriptPlace from, to; // press/move/tap: from; drag: from -> to
    std::string name;     // key name, shot path, print text
    ScriptCondition condition;
    // "try": a press, move, tap or drag whose object is not there (not
    // active) is skipped instead of failing the script.
    bool optional = false;
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// Parses a whole script; on the first bad line returns false with "line N: why".
bool ParseScript(const std::string& text, Script& out, std::string& error);

} // namespace mirel

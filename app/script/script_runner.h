#pragma once
// Plays a parsed script against a host and keeps the trace it prints.
#include <string>
#include <vector>

#include "app/script/script.h"
#include "app/script/script_host.h"

namespace mirel {

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost& host);
    ~ScriptRunner();
    // Runs every command; false at the first failed one, with Failure() saying which.
    bool Run(const Script& script);
    const std::string& Failure() const { return failure; }
    // "kind: text" lines in the order they happened (scene, event, sound, log, ...).
    const std::vector<std::string>& TraceLines() const { return trace; }
    double Seconds() const { return elapsed; }
    void SetEcho(bool on) { echo = on; }

private:
    bool Execute(const ScriptCommand& c);
    bool Holds(const ScriptCondition& c);
    bool Point(const ScriptPlace& p, engine::Vec2& out, const ScriptCommand& c);
    // A "try" line whose object is not there: traced, and to be skipped.
    bool Skippable(const ScriptCommand& c, const ScriptPlace& p);
    void Frames(int n);
    bool Fail(const ScriptCommand& c, const std::string& why);
    // Notes a press on an object that does not take presses now; the note
    // goes into the trace and into the message of a later failure.
    void NotePress(const ScriptCommand& c);

    ScriptHost& host;
    std::vector<std::string> trace;
    std::vector<std::string> logLines;
    std::string failure;
    double elapsed = 0;
    bool echo = false;
    int traceSink = 0;
    int logSink = 0;
    engine::Vec2 pointer{};
    std::string unheardPress; // the last press that reached nothing, for failure messages
};

} // namespace mirel

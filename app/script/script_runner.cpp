/*
 * Plays commands in order, turning them into host calls and frames, and judges conditions either
 * by asking the host or by searching the trace and log lines its sinks have gathered since
 * construction. Time is the sum of the host's frame lengths, so waits and timeouts follow the
 * virtual clock and not the wall clock. A command that fails leaves its message in one shared
 * string and ends the run. Lines, time and pointer position belong to the object and are not reset
 * between runs.
 */
#include "app/script/script_runner.h"

#include <cstdlib>

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace mirel {

// The sinks capture this, so they are valid only while the object stays alive at the same address.
ScriptRunner::ScriptRunner(ScriptHost& h) : host(h) {
    traceSink = engine::AddTraceSink([this](std::string_view kind, std::string_view text) {
        // This "kind: text" form is what Holds searches by prefix; changing it here would break
        // the event, sound and trace conditions.
        std::string line = std::string(kind) + ": " + std::string(text);
        trace.push_back(line);
        if (echo) std::printf("%8.3f  %s\n", elapsed, line.c_str());
    });
    logSink = engine::AddLogSink([this](engine::LogLevel, std::string_view text) { logLines.emplace_back(text); });
}

// Without the removal, the next trace or log line would call into a destroyed runner.
ScriptRunner::~ScriptRunner() {
    engine::RemoveTraceSink(traceSink);
    engine::RemoveLogSink(logSink);
}

// The one place where time advances. It is added after the frame, so a line echoed during a frame
// shows the time at which that frame began.
void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        host.Frame();
        elapsed += host.FrameSeconds();
    }
}

// Returns false in every case, so callers can report and stop with one return statement. The note
// about an unheard press is added even if that press was many lines earlier, since it often
// explains a later timeout.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
    failure = "line " + std::to_string(c.line) + ": " + c.text + "\n  " + why;
    if (!unheardPress.empty()) failure += "\n  note: " + unheardPress;
    return false;
}

// Only records; the caller sends the press anyway. It has to run before PointerDown, because the
// press itself may change whether the object takes presses. A world point names no object to ask
// about.
void ScriptRunner::NotePress(const ScriptCommand& c) {
    if (c.from.isPoint) return;
    std::string why;
    if (host.TakesPresses(c.from.object, why)) return;
    unheardPress = "line " + std::to_string(c.line) + " pressed " + c.from.object +
                   ", which did not take presses then: " + why + " (wait with \"until ready " + c.from.object + "\")";
    engine::Trace("script", unheardPress);
}

bool ScriptRunner::Point(const ScriptPlace& p, engine::Vec2& out, const ScriptCommand& c) {
    if (p.isPoint) {
        out = {p.x, p.y};
        return true;
    }
    if (!host.ObjectPoint(p.object, out)) return Fail(c, "no active object " + p.object);
    return true;
}

// The text is searched behind the prefix, so "sound: pop" is not found by the text sound. An empty
// prefix searches whole lines. Old lines are never dropped, so a condition met this way stays met.
static bool Contains(const std::vector<std::string>& lines, const std::string& prefix, const std::string& text) {
    for (auto& l : lines)
        if (l.rfind(prefix, 0) == 0 && l.find(text, prefix.size()) != std::string::npos) return true;
    return false;
}

bool ScriptRunner::Holds(const ScriptCondition& c) {
    using K = ScriptCondition::Kind;
    switch (c.kind) {
    case K::Scene: return host.ActiveSceneName() == c.subject;
    case K::Active: return host.ObjectActive(c.subject);
    // A path that does not exist is not inactive; `missing` is the condition for that.
    case K::Inactive: return host.ObjectExists(c.subject) && !host.ObjectActive(c.subject);
    case K::Exists: return host.ObjectExists(c.subject);
    case K::Missing: return !host.ObjectExists(c.subject);
    case K::Ready: {
        std::string why;
        return host.TakesPresses(c.subject, why);
    }
    case K::Clear: {
        std::string why;
        return host.TakesPressesAllOver(c.subject, why);
    }
    case K::Pref: {
        std::string v;
        return host.PrefText(c.subject, v) && v == c.value;
    }
    case K::Log: return Contains(logLines, "", c.subject);
    case K::Event: {
        // an event line is "event: NAME {params}"; match the name exactly
        for (auto& l : trace)
            if (l.rfind("event: ", 0) == 0) {
                // 7 is the length of "event: ". From "event: jump {h=2}" this leaves "jump {h=2}"
                // and then jump, so `event jum` does not match. Without a space the whole rest is
                // the name.
                std::string rest = l.substr(7);
                std::string name = rest.substr(0, rest.find(' '));
                if (name == c.subject) return true;
            }
        return false;
    }
    case K::Sound: return Contains(trace, "sound: ", c.subject);
    case K::Trace: return Contains(trace, c.subject + ": ", c.value);
    case K::Number: {
        // Goes from the newest line back, and the first one with a number decides. With the lines
        // "Coin 5", "Coin 12", "Coin none" and the condition number "Coin " > 10, the last is
        // passed over and 12 gives true; 5 is not looked at.
        for (auto l = logLines.rbegin(); l != logLines.rend(); ++l) {
            if (l->rfind(c.subject, 0) != 0) continue;
            char* end = nullptr;
            const char* digits = l->c_str() + c.subject.size();
            const double n = std::strtod(digits, &end);
            if (end == digits) continue; // no number after the text
            const double against = std::strtod(c.value.c_str(), nullptr);
            return c.compare == '<' ? n < against : c.compare == '>' ? n > against : n == against;
        }
        return false;
    }
    case K::Marked: return host.ObjectMarked(c.subject);
    case K::Hinted: return host.ObjectHinted(c.subject);
    }
    return false;
}

// Asks the host afresh to word a failure, which is why Ready and Clear also have a text for the
// case where the answer is now yes.
static std::string Describe(const ScriptCondition& c, ScriptHost& host) {
    using K = ScriptCondition::Kind;
    switch (c.kind) {
    case K::Scene: return "active scene is " + host.ActiveSceneName();
    case K::Pref: {
        std::string v;
        return host.PrefText(c.subject, v) ? c.subject + " is " + v : c.subject + " is not stored";
    }
    case K::Ready: {
        std::string why;
        return host.TakesPresses(c.subject, why) ? "it takes presses now" : c.subject + " does not take presses: " + why;
    }
    case K::Clear: {
        std::string why;
        return host.TakesPressesAllOver(c.subject, why) ? "it takes presses all over"
                                                         : c.subject + " does not take presses all over: " + why;
    }
    default: return "condition not met";
    }
}

// The optional test comes first: commands such as wait have an empty from place and must not be
// looked up. A point needs no object, so it is never skipped.
bool ScriptRunner::Skippable(const ScriptCommand& c, const ScriptPlace& p) {
    engine::Vec2 unused;
    if (!c.optional || p.isPoint || host.ObjectPoint(p.object, unused)) return false;
    engine::Trace("script", "line " + std::to_string(c.line) + " skipped: no active object " + p.object);
    return true;
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    // The lower bound keeps the divisions below finite if the host reports a frame length of zero.
    const float frame = std::max(host.FrameSeconds(), 1e-4f);
    if (Skippable(c, c.from)) return true;
    switch (c.kind) {
    // Rounds up to whole frames, with a little slack so that a rounding error in the division does
    // not cost an extra frame: at 60 frames per second 0.5 s is 30 frames and 0.51 s is 31.
    case K::Wait: Frames(int(std::ceil(c.seconds / frame - 1e-4))); return true;
    case K::Press:
        if (!Point(c.from, pointer, c)) return false;
        NotePress(c);
        host.PointerDown(pointer);
        Frames(1);
        return true;
    case K::Move:
        if (!Point(c.from, pointer, c)) return false;
        host.PointerMove(pointer);
        Frames(1);
        return true;
    case K::Release:
        // Lifts the pointer where the last press, move or drag step left it, since release takes
        // no place of its own.
        host.PointerUp(pointer);
        Frames(1);
        return true;
    case K::Tap:
        if (!Point(c.from, pointer, c)) return false;
        NotePress(c);
        host.PointerDown(pointer);
        Frames(1);
        host.PointerUp(pointer);
        Frames(1);
        return true;
    case K::Drag: {
        engine::Vec2 a, b;
        if (!Point(c.from, a, c)) return false;
        NotePress(c);
        host.PointerDown(a);
        Frames(1);
        if (Skippable(c, c.to) || !Point(c.to, b, c)) { // the target may only be known once the drag began
            // The pointer is already down, so it is lifted at the start point before leaving. A
            // try line then counts as skipped and the script goes on; otherwise Point has set the
            // failure and false ends the run.
            host.PointerUp(a);
            Frames(1);
            return c.optional;
        }
        // At least one step, so a drag over 0 seconds still reaches its target. With frames of
        // 0.125 s, 0.5 s makes 4 steps, and from x 0 to x 8 the pointer visits 2, 4, 6 and 8.
        int steps = std::max(1, int(std::ceil(c.seconds / frame)));
        for (int i = 1; i <= steps; ++i) {
            pointer = a + (b - a) * (float(i) / float(steps));
            host.PointerMove(pointer);
            Frames(1);
        }
        host.PointerUp(pointer);
        Frames(1);
        return true;
    }
    case K::Key:
        host.Key(c.name);
        Frames(1);
        return true;
    case K::Until: {
        double start = elapsed;
        // Tested before any frame runs, so a condition that already holds costs no time, and
        // tested again before the deadline, so one that comes true in the last frame still counts.
        while (!Holds(c.condition)) {
            if (elapsed - start > c.seconds)
                return Fail(c, "not met within " + std::to_string(c.seconds) + " s (" + Describe(c.condition, host) + ")");
            Frames(1);
        }
        return true;
    }
    case K::Check:
        if (!Holds(c.condition)) return Fail(c, Describe(c.condition, host));
        return true;
    case K::Shot: {
        std::string error;
        if (!host.Screenshot(c.name, error)) return Fail(c, error);
        return true;
    }
    case K::Relaunch:
        // Trace and log lines from before the relaunch are kept, so they can still satisfy later
        // conditions. No frame is run here.
        host.Relaunch();
        return true;
    case K::Focus:
        host.Focus(c.focused);
        return true;
    case K::Print:
        std::printf("%8.3f  print: %s\n", elapsed, c.name.c_str());
        return true;
    }
    return true;
}

bool ScriptRunner::Run(const Script& script) {
    for (const ScriptCommand& c : script.commands)
        if (!Execute(c)) return false;
    return true;
}

} // namespace mirel

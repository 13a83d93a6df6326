/*
 * Sends each message to stderr, an optional file and registered sinks. The settings live in one
 * LogState, whose mutex guards reads and changes of them; LogAt is the path that each level's
 * helper takes. LogCapture is a sink that stores lines in memory under a mutex of its own, for
 * later queries.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool toStderr = true;
    LogLevel stderrLevel = LogLevel::Warning;
    int nextId = 1;
    std::map<int, LogSink> sinks;
};

LogState& State() {
    static LogState* state = new LogState(); // lives for the whole process, also during exit
    return *state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug: ";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
    }
}

} // namespace

void LogAt(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::map<int, LogSink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // The threshold applies to stderr alone; the file and the sinks get every level.
        if (s.toStderr && level >= s.stderrLevel) {
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
        }
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
            // Flushed per line, so what was logged has left the process's buffer if it dies.
            std::fflush(s.file);
        }
        // Sinks run from a copy after the lock is dropped. The mutex is not recursive, so a sink
        // that logs or adds a sink would otherwise deadlock.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, message);
}

void LogDebug(std::string_view message) { LogAt(LogLevel::Debug, message); }
void Log(std::string_view message) { LogAt(LogLevel::Info, message); }
void LogWarning(std::string_view message) { LogAt(LogLevel::Warning, message); }
void LogError(std::string_view message) { LogAt(LogLevel::Error, message); }

void SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // An empty path stops file logging, and so does a failed open, since fopen then returns null.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetLogToStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

void SetStderrLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level;
}

bool ParseLogLevel(std::string_view text, LogLevel& level) {
    static const std::pair<std::string_view, LogLevel> names[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
    for (auto& [name, l] : names)
        if (text == name) {
            level = l;
            return true;
        }
    return false;
}

int AddLogSink(LogSink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused, and the map's order makes sinks run in the order they were
    // added.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void RemoveLogSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink holds this, so the destructor has to take it out again.
    sinkId = AddLogSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { RemoveLogSink(sinkId); }

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    for (const Line& l : lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::CountAt(LogLevel level) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const Line& l : lines) n += l.level == level;
    return n;
}

} // namespace engine

#pragma once
// Diagnostic lines with a level. Every line goes, once a data folder is
// known, to mirel.log there, and to every sink (tests capture lines with
// LogCapture); stderr gets only the lines at or above its level, warnings
// and errors by default, so a normal run's stderr stays quiet. Debug lines
// are what a developer follows while working on a piece.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void LogDebug(std::string_view message);
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAt(LogLevel level, std::string_view message);

// Sends lines to <folder>/mirel.log as well (appending). Empty folder stops it.
void SetLogFile(const std::string& path);
// Stops lines from reaching stderr (headless runs that print their own trace).
void SetLogToStderr(bool on);
// The least level that reaches stderr (Warning unless set).
void SetStderrLevel(LogLevel level);
// "debug", "info", "warning" or "error"; false (and level untouched) for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& level);

using LogSink = std::function<void(LogLevel, std::string_view)>;
// Adds a listener for every line; returns an id for RemoveLogSink.
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);

// Collects the lines logged while it lives (for tests and the script runner).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line { LogLevel level; std::string text; };
    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    int CountAt(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    int sinkId;
    mutable std::mutex mutex; // lines may arrive from worker threads
    std::vector<Line> lines;
};

} // namespace engine

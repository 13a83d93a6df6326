#pragma once
// Plain diagnostic lines. Every line goes to stderr and, once a data folder is
// known, to mirel.log there. Tests capture lines with LogCapture.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAt(LogLevel level, std::string_view message);

// Sends lines to <folder>/mirel.log as well (appending). Empty folder stops it.
void SetLogFile(const std::string& path);
// Stops lines from reaching stderr (headless runs that print their own trace).
void SetLogToStderr(bool on);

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

#pragma once
// What the stand-ins' tests share: a fresh data folder per test, settings
// and the wall clock reset (virtual, at a fixed moment), a world stepped on
// the virtual clock, and a recorder of trace lines.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace svctest {

// 2027-01-01T00:00:00Z
constexpr double kStart = 1798761600;

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// Trace lines ("kind: text") while it lives.
class TraceRecorder {
public:
    TraceRecorder();
    ~TraceRecorder();
    const std::vector<std::string>& Lines() const { return lines; }
    int Count(const std::string& fragment) const;

private:
    int id;
    std::vector<std::string> lines;
};

class ServiceWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    ServiceWorld();
    ~ServiceWorld();

    // A new world on the same data folder, as a relaunch would make.
    void Relaunch();

    TempFolder folder;
    std::unique_ptr<engine::World> world;

    void Frames(int n);
    void RunFor(float seconds);
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = 10);
    // For answers from the HTTP worker: frames with short real sleeps until
    // pred holds, for at most realSeconds of real time.
    bool PumpUntil(const std::function<bool()>& pred, double realSeconds = 5);
    double Now() const { return world->Time().unscaledTime; }
};

} // namespace svctest

#pragma once
// A program started by a test with its output in a log file: killed with
// SIGKILL at a chosen moment, or waited for with a time limit.
#include <string>
#include <sys/types.h>
#include <vector>

namespace robustness {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess(); // a child still running is killed
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] with stdout and stderr going to logPath. False when it cannot.
    bool Start(const std::vector<std::string>& argv, const std::string& logPath);
    bool Running();
    // SIGKILL and reap; true when the signal ended it (it was still running).
    bool Kill();
    // Waits up to seconds; the exit code, or -1 when it was signalled or
    // had to be killed for taking too long.
    int Wait(double seconds);
    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
    int status = 0;
    bool reaped = false;
};

// Runs a program to its end (up to seconds) and returns its exit code, with
// everything it printed in output.
int RunProgram(const std::vector<std::string>& argv, double seconds, std::string& output);

std::string ReadText(const std::string& path);

} // namespace robustness

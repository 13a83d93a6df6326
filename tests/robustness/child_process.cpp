/*
 * Starts a program with fork and exec, its output sent to a log file, and collects its exit status
 * with waitpid. Running() polls without blocking, and both Kill() and Wait() go through it, so the
 * reaped flag they share keeps one child from being waited for twice. RunProgram goes the whole
 * way: start, wait, read the log back, delete it.
 */
#include "tests/robustness/child_process.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace robustness {

ChildProcess::~ChildProcess() {
    if (pid > 0 && !reaped) Kill();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::string& logPath) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The program does not inherit this descriptor; the copies dup2 makes on 1 and 2 stay open
    // across exec.
    int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    pid = ::fork();
    if (pid == 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execv(args[0], args.data());
        // Only reached when execv fails. Start still returns true in the parent, so Wait reports
        // it as exit code 127.
        _exit(127);
    }
    ::close(fd);
    reaped = false;
    return pid > 0;
}

bool ChildProcess::Running() {
    if (pid <= 0 || reaped) return false;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) reaped = true;
    return !reaped;
}

bool ChildProcess::Kill() {
    if (!Running()) return false;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    reaped = true;
    // The child may end by itself just before the signal, so the status decides, not the call to
    // kill.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int ChildProcess::Wait(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Running() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (Running()) {
        Kill();
        return -1;
    }
    if (pid <= 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int RunProgram(const std::vector<std::string>& argv, double seconds, std::string& output) {
    char name[] = "/tmp/mirel-run-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd < 0) return -1;
    ::close(fd);
    ChildProcess child;
    int code = child.Start(argv, name) ? child.Wait(seconds) : -1;
    output = ReadText(name);
    ::unlink(name);
    return code;
}

} // namespace robustness

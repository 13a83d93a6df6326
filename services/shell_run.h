#pragma once
// What the app does for the shell at the start and end of a run: the shell's
// and these services' run state is reset (a relaunch inside one process
// starts clean), the shell is pointed at the run's content system, and the
// reachability and store stand-ins take their settings.
#include <map>
#include <string>

namespace engine {
class ContentSystem;
}

struct ShellRunSettings {
    engine::ContentSystem* content = nullptr;
    // --set KEY=VALUE (network, probe_url, probe_timeout; developer_activities=1
    // puts the test activities on the list and in the next cycle)
    std::map<std::string, std::string> values;
    std::string contentBase;                   // the content base address (the default probe)
    bool window = false;                       // the store shows its dialogs in the window
};

void BeginShellRun(const ShellRunSettings& settings);
void EndShellRun();

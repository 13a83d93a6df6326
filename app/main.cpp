// mirel: the game in a window, headless for scripts and checks, or the
// content checker.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/headless_host.h"
#include "app/monkey.h"
#include "app/register_types.h"
#include "app/script/script_runner.h"
#include "app/settings.h"
#include "app/window_loop.h"
#include "platform/core/log.h"
#include "platform/core/scene_file_check.h"
#include "platform/render/window_target.h"


using namespace mirel;

namespace {

// Prints each problem on its own line on stdout, then one line of totals. The exit status is 0
// when the result is Ok and 1 when it is not, so a calling script can tell the two apart without
// reading the text.
int RunCheck(const Settings& s) {
    RegisterAllTypes();
    engine::SetLogToStderr(false);
    engine::ContentCheck result = engine::CheckContentFolder(s.check);
    for (auto& p : result.problems) std::printf("%s\n", p.Text().c_str());
    std::printf("%d scene files, %d template files, %zu problems\n", result.sceneFiles, result.templateFiles,
                result.problems.size());
    return result.Ok() ? 0 : 1;
}

// Exit status 2 means the scenario never ran (script unreadable, malformed, or the host did not
// start), 1 means it ran and failed, 0 that it passed. Parsing comes first, so a malformed script
// ends the run before a host is built.
int RunScript(const Settings& s) {
    std::ifstream in(s.script);
    if (!in) {
        std::fprintf(stderr, "mirel: cannot read script %s\n", s.script.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    Script script;
    std::string error;
    if (!ParseScript(text.str(), script, error)) {
        std::fprintf(stderr, "mirel: %s: %s\n", s.script.c_str(), error.c_str());
        return 2;
    }
    // The host has no app until Start makes one, and App() dereferences it unchecked. The runner
    // may be built on the host here, but must not play a step before Start has succeeded.
    HeadlessHost host(s);
    ScriptRunner runner(host);
    runner.SetEcho(true);
    if (!host.Start(error)) {
        std::fprintf(stderr, "mirel: %s\n", error.c_str());
        return 2;
    }
    if (!runner.Run(script)) {
        std::printf("FAILED %s\n%s\n", s.script.c_str(), runner.Failure().c_str());
        return 1;
    }
    std::printf("passed %s in %.1f s of game time\n", s.script.c_str(), runner.Seconds());
    return 0;
}

// Plays a fixed number of frames (or seconds), then saves a picture if asked.
int RunHeadless(const Settings& s) {
    HeadlessHost host(s);
    std::string error;
    if (!host.Start(error)) {
        std::fprintf(stderr, "mirel: %s\n", error.c_str());
        return 2;
    }
    // A frame count wins over seconds, and a negative value means not given; with neither, three
    // seconds are played. Seconds round up to whole frames: 0.51 s at 60 fps is 30.6, so 31
    // frames. A count of 0 plays nothing and can still save a picture.
    long long frames = s.frames >= 0 ? s.frames
                       : s.seconds >= 0 ? (long long)std::ceil(s.seconds * float(s.fps))
                                        : 3LL * s.fps;
    for (long long i = 0; i < frames && !host.App().QuitRequested(); ++i) host.Frame();
    if (!s.shot.empty()) {
        if (!host.Screenshot(s.shot, error)) {
            std::fprintf(stderr, "mirel: %s\n", error.c_str());
            return 1;
        }
        std::printf("saved %s\n", s.shot.c_str());
    }
    return 0;
}

// The game in its window, on real time (see window_loop.h).
int RunWindow(const Settings& s) {
    engine::WindowTarget window;
    std::string error;
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display SDL may fall back to an invisible surface; say so instead.
    auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) error = "no display";
#endif
    // A non-empty error already means failure here, and the short circuit then keeps Open from
    // being called.
    if (!error.empty() || !window.Open(error)) {
        std::fprintf(stderr, "mirel: no window can be opened (%s); to play without one: mirel --headless --seconds 3 --shot home.png\n",
                     error.c_str());
        return 1;
    }
    MirelApp app(s);
    if (!app.Start(error)) {
        std::fprintf(stderr, "mirel: %s\n", error.c_str());
        return 2;
    }
    PlayInWindow(app, window);
    app.Shutdown();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    std::string error;
    if (!ParseSettings(std::vector<std::string>(argv + 1, argv + argc), settings, error)) {
        std::fprintf(stderr, "mirel: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    // Comes before the tests below, so what it changes in the settings counts when the mode is
    // picked.
    ApplyEnvironment(settings);
    if (settings.help) {
        std::printf("%s", UsageText());
        return 0;
    }
    if (settings.listTypes) {
        RegisterAllTypes();
        std::printf("%s", engine::DescribeTypes().c_str());
        return 0;
    }
    // The first match wins: with both a check folder and a script given, only the check runs. Zero
    // monkey events still count as asked for; a negative number means no monkey run.
    if (!settings.check.empty()) return RunCheck(settings);
    if (!settings.script.empty()) return RunScript(settings);
    if (settings.monkeyEvents >= 0) return RunMonkey(settings);
    if (settings.headless) return RunHeadless(settings);
    return RunWindow(settings);
}

// Plays the shell's scenario scripts (tests/scenarios/shell_*.play) through
// the headless app, wired as the app wires a run for the shell (first scene
// "boot", BeginShellRun), with the settings a script asks for in its header
// lines "# set: KEY=VALUE ..." and "# content: URL".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_host.h"
#include "app/script/script_runner.h"
#include "platform/content/content_system.h"
#include "platform/input/input_system.h"
#include "platform/render/canvas.h"
#include "platform/render/ui_graphic.h"
#include "platform/render/ui_rect.h"
#include "services/shell_run.h"

namespace {

namespace fs = std::filesystem;

// The headless host with interface objects pointed at where they are drawn.
class ShellHost : public mirel::HeadlessHost {
public:
    // The values are copied because Wire needs them again after each relaunch.
    explicit ShellHost(const mirel::Settings& s) : HeadlessHost(s), values(s.values) {}
    // Wire comes after Start because it passes on the content system and base address of the
    // running app.
    bool Begin(std::string& error) {
        if (!Start(error)) return false;
        Wire();
        return true;
    }
    // The shell's run is begun again after the base class has relaunched, so it gets the content
    // that App() returns now.
    void Relaunch() override {
        HeadlessHost::Relaunch();
        Wire();
    }
    // The base class resolves the path and gives a first point. For an interface object that point
    // is replaced by the place where its centre is drawn. If Find returns nothing, as for a path
    // such as "@marked", or the object has no valid interface node, the base point stands.
    bool ObjectPoint(const std::string& path, engine::Vec2& world) override {
        if (!HeadlessHost::ObjectPoint(path, world)) return false;
        engine::Object* o = Find(path);
        engine::UiNode node = o ? engine::ResolveUiNode(*o) : engine::UiNode{};
        if (!node.Valid()) return true;
        const engine::CameraView& view = engine::InputSystem::Of(App().GetWorld()).View();
        // The centre goes from the object's own rectangle to the canvas, from there to the screen,
        // and through the camera view back into the world, the space in which callers expect the
        // point.
        engine::Vec2 canvasPoint = node.toCanvas.Apply(node.rect.Center());
        engine::Vec2 screen = engine::CanvasToScreen(*node.canvas, view).Apply(canvasPoint);
        world = view.ScreenToWorld(screen).XY();
        return true;
    }

private:
    void Wire() {
        ShellRunSettings run;
        run.content = &App().Content();
        run.values = values;
        run.contentBase = App().Content().Settings().baseAddress;
        BeginShellRun(run);
    }
    // "MergeScene:Select/Robot" looks for "Select/Robot" in the scene MergeScene, and gives null
    // if that scene is not loaded. Without a colon the whole world is searched, inactive objects
    // included.
    engine::Object* Find(const std::string& path) {
        engine::World& w = App().GetWorld();
        size_t colon = path.find(':');
        if (colon == std::string::npos) return w.FindIncludingInactive(path);
        engine::Scene* s = w.FindScene(path.substr(0, colon));
        return s ? s->Find(path.substr(colon + 1)) : nullptr;
    }
    std::map<std::string, std::string> values;
};

std::vector<fs::path> ShellScripts() {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(MIREL_SHELL_SCENARIOS))
        if (e.path().extension() == ".play" && e.path().filename().string().rfind("shell_", 0) == 0)
            out.push_back(e.path());
    // A directory is listed in no particular order, so sorting keeps the order of the tests the
    // same from one machine to the next.
    std::sort(out.begin(), out.end());
    return out;
}

class ShellScenario : public ::testing::TestWithParam<fs::path> {};

// Each script runs in an app of its own with a fixed seed, so its random choices repeat from run
// to run.
TEST_P(ShellScenario, Plays) {
    std::ifstream in(GetParam());
    std::stringstream text;
    text << in.rdbuf();

    mirel::Settings settings;
    settings.headless = true;
    settings.seed = 1;
    settings.seedGiven = true;
    settings.scene = "boot";
    std::string line;
    std::istringstream header(text.str());
    // The whole text is scanned, so a settings line counts wherever it stands in the script.
    while (std::getline(header, line)) {
        if (line.rfind("# set:", 0) == 0) {
            // Pairs are separated by blanks and split at the first "=": "A=b=c" sets A to "b=c". A
            // value cannot contain a blank, and a word without "=" is skipped.
            std::istringstream pairs(line.substr(6));
            std::string pair;
            while (pairs >> pair)
                if (size_t eq = pair.find('='); eq != std::string::npos)
                    settings.values[pair.substr(0, eq)] = pair.substr(eq + 1);
        } else if (line.rfind("# content:", 0) == 0) {
            std::istringstream(line.substr(10)) >> settings.content;
        }
    }
    // The script's name and the process id keep runs at the same time out of each other's data.
    // The folder is removed first, so the script starts with nothing stored.
    fs::path data = fs::temp_directory_path() / ("mirel-shell-" + GetParam().stem().string() + "-" +
                                                 std::to_string(::getpid()));
    fs::remove_all(data);
    settings.dataDir = data.string();

    mirel::Script script;
    std::string error;
    ASSERT_TRUE(mirel::ParseScript(text.str(), script, error)) << error;
    ShellHost host(settings);
    ASSERT_TRUE(host.Begin(error)) << error;
    mirel::ScriptRunner runner(host);
    bool passed = runner.Run(script);
    // The trace is gathered in any case but printed only if the script fails, next to the reason.
    std::string trace;
    for (auto& l : runner.TraceLines()) trace += l + "\n";
    EXPECT_TRUE(passed) << runner.Failure() << "\n--- trace\n" << trace;
    // The app stops first, then the shell's run is ended, and the folder goes last, when the app
    // no longer needs it.
    host.App().Shutdown();
    EndShellRun();
    fs::remove_all(data);
}

// Each test is named after its script's file stem. GoogleTest accepts only letters, digits and
// underscores there, so script names must keep to those.
INSTANTIATE_TEST_SUITE_P(Scripts, ShellScenario, ::testing::ValuesIn(ShellScripts()),
                         [](const auto& info) { return info.param.stem().string(); });

// Paths that name what the game marks: the merge scene's selection marks its
// three characters to tap.
TEST(ScenarioPaths, NameWhatTheGameMarks) {
    mirel::Settings settings;
    settings.headless = true;
    settings.seed = 1;
    settings.seedGiven = true;
    settings.scene = "MergeScene";
    fs::path data = fs::temp_directory_path() / ("mirel-paths-" + std::to_string(::getpid()));
    fs::remove_all(data);
    settings.dataDir = data.string();
    ShellHost host(settings);
    std::string error;
    ASSERT_TRUE(host.Begin(error)) << error;
    // Waits at most 180 frames for the game to mark the robot and stops as soon as it does. The
    // ASSERT that follows ends the test if the mark never came.
    for (int i = 0; i < 180 && !host.ObjectMarked("MergeScene:Select/Robot"); ++i) host.Frame();
    ASSERT_TRUE(host.ObjectMarked("MergeScene:Select/Robot"));

    auto point = [&](const std::string& path) {
        engine::Vec2 p{-99, -99};
        EXPECT_TRUE(host.ObjectPoint(path, p)) << path;
        return p;
    };
    EXPECT_EQ(point("@marked"), point("MergeScene:Select/Robot")) << "the first mark's item";
    engine::Vec2 none;
    EXPECT_FALSE(host.ObjectPoint("@target", none)) << "a tap has no target";
    EXPECT_TRUE(host.ObjectMarked("@marked"));
    // Robot and Boy are passed over because they are marked, Nowhere because it does not exist,
    // which leaves Stage. With marked names alone, as in the check below, there is no point to
    // give.
    EXPECT_EQ(point("MergeScene:Select/Robot|MergeScene:Select/Boy|MergeScene:Nowhere|MergeScene:Select/Stage"),
              point("MergeScene:Select/Stage"))
        << "the first alternative there that the game does not ask for";
    EXPECT_FALSE(host.ObjectPoint("MergeScene:Select/Robot|MergeScene:Select/Princess", none)) << "every one is marked";
    host.App().Shutdown();
    EndShellRun();
    fs::remove_all(data);
}

} // namespace

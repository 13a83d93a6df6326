/*
 * Builds one run of the game, steps and draws it, and takes it down again. Start goes from data
 * folder, log and preferences through the random seed and types to the world, content and loaders,
 * as later parts hold pointers or references to earlier ones. A named start scene is only
 * requested there; Frame loads it once its download is done. The world pointer also marks an open
 * run: without it Frame, Render, SetScreenSize, ApplicationFocus and Shutdown do nothing.
 */
#include "app/mirel_app.h"

#include <chrono>

#include "app/register_types.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_backend.h"
#include "platform/audio/recording_backend.h"
#include "platform/content/content_system.h"
#include "platform/core/paths.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/art_cache.h"
#include "platform/render/renderer.h"
#include "services/check_internet.h"
#include "services/services_types.h"
#include "services/shell_run.h"
#include "toolkit/next_touch.h"

namespace mirel {

MirelApp::MirelApp(const Settings& s) : settings(s) {}

// Harmless after an explicit Shutdown, which returns at once when the world is already gone.
MirelApp::~MirelApp() { Shutdown(); }

const char* MirelApp::FirstScene() { return "boot"; }

bool MirelApp::Start(std::string& error) {
    // Must precede the DataFolder() call below, because the log file and the preferences are both
    // placed by what it returns.
    if (!settings.dataDir.empty()) engine::SetDataFolder(settings.dataDir);
    const std::string& data = engine::DataFolder();
    if (!engine::EnsureFolder(data)) {
        error = "the data folder " + data + " cannot be made";
        return false;
    }
    engine::SetLogFile(data + "/mirel.log");
    // --set log=debug|info|warning|error: what reaches stderr (warnings by default).
    engine::LogLevel stderrLevel = engine::LogLevel::Warning;
    if (auto it = settings.values.find("log"); it != settings.values.end() && !engine::ParseLogLevel(it->second, stderrLevel))
        engine::LogWarning("log=" + it->second + " is none of debug, info, warning, error; warnings and errors are shown");
    engine::SetStderrLevel(stderrLevel);
    engine::ReopenPrefs(data);

    // Without a given seed the clock supplies one. It is logged either way, so a run can be
    // repeated by passing the logged number back in.
    std::uint64_t seed = settings.seedGiven
                             ? settings.seed
                             : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Rng().Seed(seed);
    engine::Log("run seed " + std::to_string(seed));

    RegisterAllTypes();

    world = std::make_unique<engine::World>();
    if (std::optional<double> wait = NumberSetting(settings, "hint.idle_seconds"))
        toolkit::NextTouch::SetIdleSeconds(*world, float(*wait));
    // The address is settled before the content system is built, and the same value goes to the
    // shell below, so both work from one base address.
    engine::ContentSettings cs = engine::ContentSettings::Defaults();
    if (!settings.content.empty()) cs.baseAddress = settings.content;
    content = std::make_unique<engine::ContentSystem>(cs);
    // A relaunch in this process is a new run: the shell's per-run state starts afresh.
    BeginShellRun({content.get(), settings.values, cs.baseAddress, !settings.headless});
    BeginServicesRun(settings.values, !settings.headless);
    templates = std::make_unique<engine::TemplateLibrary>(*content);
    scenes = std::make_unique<engine::SceneFileLoader>(*content, *templates);
    // The world gets a bare pointer; the loader stays owned here and has to outlive the world.
    world->SetSceneLoader(scenes.get());

    std::unique_ptr<engine::AudioBackend> backend;
    if (settings.headless) backend = std::make_unique<engine::RecordingBackend>();
    else backend = std::make_unique<engine::MixerBackend>();
    world->AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));

    // The content system hands over finished downloads at the start of each frame.
    struct ContentPoll : engine::System {
        engine::ContentSystem* content;
        explicit ContentPoll(engine::ContentSystem* c) : content(c) {}
        void Run(engine::Phase p, engine::World&) override {
            // Run is told which phase it is called for; without this test content would be polled
            // in other phases too.
            if (p == engine::Phase::Input) content->Poll();
        }
    };
    world->AddSystem(std::make_unique<ContentPoll>(content.get()));

    // The render system hands the camera view to input and tells physics
    // which area is drawn on top, from the first frame on.
    engine::RenderSystem::Of(*world);
    // Images, skeletons, state machines and the shell's downloads all go
    // through the run's content system.
    engine::SharedArtCache().SetFileSource(content.get());
    engine::AnimationSystem::Of(*world).Library().SetFileSource(content.get());
    renderer = std::make_unique<engine::Renderer>();

    // Start returns true with the download still pending. Even when the scene is already present,
    // it is Frame that loads it, after that frame's step.
    if (settings.scene.empty()) world->LoadScene(FirstScene());
    else startDownload = content->DownloadDependencies(settings.scene); // done at once when present
    return true;
}

void MirelApp::Frame(float dt) {
    if (!world) return;
    world->Step(dt);
    if (startDownload && startDownload->IsDone()) {
        // Either outcome drops the download below, so it is handled once. After a failure the
        // error is logged and no other scene is requested in its place.
        if (startDownload->Status() == engine::DownloadStatus::Succeeded) world->LoadScene(settings.scene);
        else engine::LogError("scene " + settings.scene + " cannot be fetched: " + startDownload->Error());
        startDownload.reset();
    }
}

void MirelApp::Render(engine::RenderTarget& target) {
    if (world && renderer) renderer->Render(*world, target);
}

void MirelApp::SetScreenSize(int width, int height) {
    if (world) engine::RenderSystem::Of(*world).SetScreenSize(width, height);
}

void MirelApp::ApplicationFocus(bool focused) {
    if (!world) return;
    if (!focused) engine::InputSystem::Of(*world).InjectReleaseAll();
    CheckInternet::ApplicationFocusChanged(focused);
}

void MirelApp::Shutdown() {
    if (!world) return;
    // Quit hooks run first, while the world, renderer and content still exist for them to use.
    world->NotifyQuit();
    renderer.reset();
    // The world goes before the loader and the content system because it holds bare pointers to
    // both, the second through ContentPoll.
    world.reset();
    EndShellRun();
    // The art cache is shared and outlives this run, so it has to let go of the content system
    // before that is freed.
    engine::SharedArtCache().SetFileSource(nullptr);
    // Reverse of the order of building: the loader refers to templates and content, and the
    // templates refer to content.
    scenes.reset();
    templates.reset();
    content.reset();
}

} // namespace mirel

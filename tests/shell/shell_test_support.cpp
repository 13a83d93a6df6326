/*
 * Runs shell code in a real engine world whose surroundings are held in memory: scenes built by
 * functions, remote content with prepared answers, stored preferences and recorded sound. A scene
 * asked of ScriptedContent is noted first, then either fails or goes to the world, whose loader
 * CodeScenes calls the matching builder. ShellWorld joins these parts and steps the frames. Shell
 * state is static, so it is reset both when a ShellWorld is built and when it is destroyed;
 * otherwise one test would see what another left.
 */
#include "tests/shell/shell_test_support.h"

#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/prefs/prefs.h"
#include "shell/shell_services.h"
#include "shell/shell_types.h"
#include "tests/support/world_frames.h"

namespace shelltest {

bool CodeScenes::BuildScene(const std::string& n, engine::Scene& s, std::string& error) {
    auto it = builders.find(n);
    if (it == builders.end()) {
        error = "no such scene";
        return false;
    }
    it->second(s.GetWorld());
    return true;
}

// An address without a listed size answers 0 bytes, meaning nothing is left to fetch. If
// answerAtOnce is off, the query stays open and the test finishes it through queries.
std::shared_ptr<RemoteContent::SizeAnswer> ScriptedContent::GetDownloadSize(const std::string& address) {
    auto q = std::make_shared<Size>();
    auto it = sizes.find(address);
    q->bytes = it == sizes.end() ? 0 : it->second;
    q->ok = !failingSizes.count(address);
    q->done = answerAtOnce;
    queries.push_back(q);
    return q;
}

// A listed size above zero leaves the download unfinished, for the test to move along through
// downloads. The same index in downloadAddresses tells which address it was for.
std::shared_ptr<RemoteContent::Download> ScriptedContent::DownloadDependencies(const std::string& address) {
    auto d = std::make_shared<Fetch>();
    // What the device already holds finishes at once, as the real one does.
    if (auto it = sizes.find(address); it == sizes.end() || it->second <= 0) {
        d->status = engine::DownloadStatus::Succeeded;
        d->fraction = 1;
    }
    downloads.push_back(d);
    downloadAddresses.push_back(address);
    return d;
}

std::shared_ptr<engine::SceneLoadOp> ScriptedContent::LoadScene(engine::World& world, const std::string& scene,
                                                                engine::LoadMode mode) {
    // Noted before the check for missing scenes, so failed attempts can be counted too.
    sceneLoads.push_back(scene);
    if (missingScenes.count(scene)) {
        auto op = std::make_shared<engine::SceneLoadOp>();
        op->name = scene;
        op->status = engine::LoadStatus::Failed;
        op->error = "not on the device";
        return op;
    }
    return world.LoadScene(scene, mode, true);
}

bool ScriptedContent::HasScene(const std::string& scene) const { return loader && loader->HasScene(scene); }

ShellWorld::ShellWorld() {
    // Preferences move to memory before anything else, so nothing that follows can touch what is
    // stored on the machine.
    engine::UsePrefsInMemory();
    ResetShellRunState();
    ShellServices::Clear();
    world.MakeCurrent();
    world.SetSceneLoader(&scenes);
    content.loader = &scenes;
    RemoteContent::SetOverride(&content);
    auto backend = std::make_unique<engine::RecordingBackend>();
    // The pointer is taken before the backend is moved into the audio system. It is not owned here
    // and stays valid only as long as that system lives.
    sound = backend.get();
    world.AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
}

ShellWorld::~ShellWorld() {
    // The override points at a member of this object, so it has to be withdrawn before that member
    // is gone.
    RemoteContent::SetOverride(nullptr);
    ShellServices::Clear();
    ResetShellRunState();
}

void ShellWorld::Frames(int n) { testsupport::StepFrames(world, n); }

void ShellWorld::RunFor(float seconds) { testsupport::StepFor(world, seconds); }

bool ShellWorld::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    return testsupport::StepUntil(world, pred, maxSeconds);
}

std::string ShellWorld::ActiveScene() const {
    engine::Scene* s = world.ActiveScene();
    return s ? s->Name() : "";
}

// An empty path gives the clips of all players; otherwise only those of the named one, in the
// order they were started.
std::vector<std::string> ShellWorld::Started(const std::string& playerPath) const {
    std::vector<std::string> out;
    for (auto& e : sound->Started())
        if (playerPath.empty() || e.player == playerPath) out.push_back(e.clip);
    return out;
}

} // namespace shelltest

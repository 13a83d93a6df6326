/*
 * Serves one label's content folder to a test world and to the shell. Reads pass through layered
 * file sources, on which the template library, the scene loader and the shell's content are built.
 * Making the scenes installs the loader in the world and the content as the shell's override. The
 * file-wide `serving` remembers who installed that override last, so that only its holder takes it
 * away.
 */
#include "tests/support/game_scene.h"

#include <cstdlib>

#include "app/register_types.h"
#include "platform/anim/animation_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "shell/remote_content.h"
#include "shell/shell_services.h"
#include "shell/shell_types.h"

namespace testsupport {
namespace {

// The scenes whose content the shell sees now: the last made.
LabelScenes* serving = nullptr;

} // namespace

std::string SourceDir() {
    const char* dir = std::getenv("MIREL_SOURCE_DIR");
    return dir ? dir : ".";
}

LabelContent::LabelContent(const std::string& label)
    : game(SourceDir() + "/content/games/" + label), menus(SourceDir() + "/content/menus"),
      common(SourceDir() + "/content/common") {}

// The first source holding the path decides, in the order replaced, game, menus, common; a failed
// read there does not fall through to the next. A path found nowhere ends at `common`, which
// supplies the result and the error.
bool LabelContent::Read(const std::string& path, std::string& bytes, std::string& error) const {
    for (const engine::FileSource* f : {static_cast<const engine::FileSource*>(&replaced), static_cast<const engine::FileSource*>(&game),
                                        static_cast<const engine::FileSource*>(&menus)})
        if (f->Exists(path)) return f->Read(path, bytes, error);
    return common.Read(path, bytes, error);
}

bool LabelContent::Exists(const std::string& path) const {
    return replaced.Exists(path) || game.Exists(path) || menus.Exists(path) || common.Exists(path);
}

LabelScenes::LabelScenes(engine::World& w, const std::string& label) : files(label), world(w) {
    mirel::RegisterAllTypes();
    engine::AnimationSystem::Of(world).Library().SetFileSource(&files);
    engine::RenderSystem::Of(world);
    templates = std::make_unique<engine::TemplateLibrary>(files);
    loader = std::make_unique<engine::SceneFileLoader>(files, *templates);
    world.SetSceneLoader(loader.get());
    content = std::make_unique<LocalContent>(&world, &files);
    RemoteContent::SetOverride(content.get());
    serving = this;
}

// Undoes only what is still its own: if newer scenes have taken over, their override and loader
// stay.
LabelScenes::~LabelScenes() {
    if (serving == this) {
        RemoteContent::SetOverride(nullptr);
        serving = nullptr;
    }
    if (world.GetSceneLoader() == loader.get()) world.SetSceneLoader(nullptr);
}

bool LabelScenes::Load(const std::string& scene) {
    templates->Clear(); // files may have been replaced since the last load
    auto op = world.LoadScene(scene);
    // The load is carried out in this step, so the status is read only afterwards.
    world.Step(kFrame);
    return op->status == engine::LoadStatus::Succeeded;
}

std::string LabelScenes::Problems() const {
    std::string all;
    for (auto& p : loader->Problems()) all += p.Text() + "\n";
    return all;
}

// The members are made before this body runs, so the label's content is already installed when the
// shell's state is reset.
GameScene::GameScene(const std::string& l) : label(l) {
    engine::UsePrefsInMemory();
    ResetShellRunState();
    ShellServices::Clear();
    world.MakeCurrent();
}

// Runs before the members are destroyed, so the services are cleared while the world still exists.
GameScene::~GameScene() {
    ShellServices::Clear();
    ResetShellRunState();
}

} // namespace testsupport

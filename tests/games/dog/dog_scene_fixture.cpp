#include "tests/games/dog/dog_scene_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "app/register_types.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_backend.h"
#include "platform/core/trace.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_rect.h"
#include "shell/remote_content.h"

namespace dogtest {

namespace {

std::string Root() {
    const char* dir = std::getenv("MIREL_SOURCE_DIR");
    return std::string(dir ? dir : ".") + "/content/";
}

// The content as the scene's own components read it (the sound lists).
class LocalContent : public RemoteContent {
public:
    explicit LocalContent(const engine::FileSource& files) : files(files) {}
    std::shared_ptr<SizeAnswer> GetDownloadSize(const std::string&) override { return nullptr; }
    std::shared_ptr<Download> DownloadDependencies(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::SceneLoadOp> LoadScene(engine::World& world, const std::string& scene, engine::LoadMode mode) override {
        return world.LoadScene(scene, mode);
    }
    bool HasScene(const std::string&) const override { return true; }
    const engine::FileSource* Files() const override { return &files; }

private:
    const engine::FileSource& files;
};

} // namespace

DogContent::DogContent() : dog(Root() + "games/dog"), common(Root() + "common"), menus(Root() + "menus") {}

bool DogContent::Read(const std::string& path, std::string& bytes, std::string& error) const {
    for (const engine::FileSource* source : {static_cast<const engine::FileSource*>(&replaced),
                                             static_cast<const engine::FileSource*>(&dog),
                                             static_cast<const engine::FileSource*>(&common)})
        if (source->Exists(path)) return source->Read(path, bytes, error);
    return menus.Read(path, bytes, error);
}

bool DogContent::Exists(const std::string& path) const {
    return replaced.Exists(path) || dog.Exists(path) || common.Exists(path) || menus.Exists(path);
}

DogScene::DogScene() {
    mirel::RegisterAllTypes();
    content = std::make_unique<LocalContent>(files);
    RemoteContent::SetOverride(content.get());
    traceSink = engine::AddTraceSink([this](std::string_view kind, std::string_view text) {
        const std::string line(text);
        if (kind == "dog") dogTrace.push_back(line), dogTraceTimes.push_back(Now());
        if (kind != "sound") return;
        // "dog_comb on Sound/Loa1": the clip and the player's name
        const size_t on = line.find(" on ");
        const size_t slash = line.rfind('/');
        sounds.push_back(line.substr(0, on) + "@" + line.substr(slash == std::string::npos ? on + 4 : slash + 1));
        soundTimes.push_back(Now());
    });
}

DogScene::~DogScene() {
    engine::RemoveTraceSink(traceSink);
    RemoteContent::SetOverride(nullptr);
}

void DogScene::Prepare() {
    engine::World& w = World();
    w.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingBackend>()));
    engine::AnimationSystem::Of(w).Library().SetFileSource(&files);
    engine::RenderSystem::Of(w);
    templates = std::make_unique<engine::TemplateLibrary>(files);
    loader = std::make_unique<engine::SceneFileLoader>(files, *templates);
    w.SetSceneLoader(loader.get());
    finger = std::make_unique<testsupport::Finger>(w);
}

bool DogScene::Load(const std::string& scene) {
    if (!loader) Prepare();
    auto op = World().LoadScene(scene);
    Frames(1);
    return op->status == engine::LoadStatus::Succeeded;
}

bool DogScene::Relaunch(const std::string& scene) {
    finger.reset();
    services.Relaunch();
    loader.reset();
    return Load(scene);
}

std::string DogScene::Problems() const {
    std::string all;
    if (loader)
        for (auto& p : loader->Problems()) all += p.Text() + "\n";
    return all;
}

engine::Object* DogScene::Find(const std::string& path) const { return services.world->FindIncludingInactive(path); }

// An interface object is aimed at the centre of its rectangle as drawn, given
// as the world point under it (as the scenario runner aims).
engine::Vec2 DogScene::At(const std::string& path) const {
    engine::Object* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    engine::UiNode node = engine::ResolveUiNode(*o, false);
    if (!node.Valid()) return o->Position().XY();
    engine::Vec2 centre = node.toCanvas.Apply(node.rect.Center());
    engine::CameraView view = engine::RenderSystem::Of(*services.world).CurrentView();
    return view.ScreenToWorld(view.DesignToScreen({centre.x, engine::kDesignHeight - centre.y})).XY();
}

int DogScene::Count(const std::string& sound) const { return int(std::count(sounds.begin(), sounds.end(), sound)); }

bool DogScene::Traced(const std::string& line) const { return TracedAt(line) >= 0; }

double DogScene::TracedAt(const std::string& line) const {
    auto it = std::find(dogTrace.begin(), dogTrace.end(), line);
    return it == dogTrace.end() ? -1 : dogTraceTimes[size_t(it - dogTrace.begin())];
}

void DogScene::Rub(const std::string& from, const std::vector<std::string>& places, float rest) {
    finger->Down(At(from));
    for (const std::string& place : places) {
        finger->MoveTo(At(place), 0);
        Run(rest);
    }
    finger->Up();
}

} // namespace dogtest

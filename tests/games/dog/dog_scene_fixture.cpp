/*
 * Builds the scene helpers on first use, turns object paths into pointer positions and stores
 * matching trace lines with their times. Load must come before Rub, since the finger does not
 * exist until then. Relaunch drops the helpers, so the next Load builds them on the current world.
 */
#include "tests/games/dog/dog_scene_fixture.h"

#include <algorithm>
#include <utility>

#include "platform/core/trace.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_rect.h"

namespace dogtest {

DogScene::DogScene(std::string label_, std::string traceKind) : label(std::move(label_)) {
    traceSink = engine::AddTraceSink([this, traceKind](std::string_view kind, std::string_view text) {
        // Both vectors grow together, so an index into one fits the other; TracedAt relies on
        // this.
        if (kind == traceKind) dogTrace.emplace_back(text), dogTraceTimes.push_back(Now());
    });
}

DogScene::~DogScene() {
    // The sink captures this, so it goes before the vectors it writes to are destroyed.
    engine::RemoveTraceSink(traceSink);
    scenes.reset();
    sounds.reset();
}

testsupport::LabelScenes& DogScene::Scenes() {
    if (!scenes) {
        sounds = std::make_unique<testsupport::SoundRecorder>(World());
        scenes = std::make_unique<testsupport::LabelScenes>(World(), label);
        finger = std::make_unique<testsupport::Finger>(World());
    }
    return *scenes;
}

bool DogScene::Load(const std::string& scene) { return Scenes().Load(scene); }

void DogScene::Relaunch() {
    scenes.reset();
    finger.reset();
    sounds.reset();
    services.Relaunch();
}

engine::Vec2 DogScene::At(const std::string& path) const {
    engine::Object* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    engine::UiNode node = engine::ResolveUiNode(*o, false);
    if (!node.Valid()) return o->Position().XY();
    engine::Vec2 centre = node.toCanvas.Apply(node.rect.Center());
    engine::CameraView view = engine::RenderSystem::Of(*services.world).CurrentView();
    // Flips y against the design height: a centre at 100 becomes kDesignHeight - 100.
    return view.ScreenToWorld(view.DesignToScreen({centre.x, engine::kDesignHeight - centre.y})).XY();
}

double DogScene::TracedAt(const std::string& line) const {
    // Relaunch keeps the trace, so the first match may come from before it.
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

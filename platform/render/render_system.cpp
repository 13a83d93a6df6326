#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/draw_order.h"
#include "platform/render/hierarchy_order.h"
#include "platform/render/ui_layout.h"
#include "platform/render/ui_order.h"

namespace engine {

RenderSystem& RenderSystem::Of(World& world) {
    if (auto* existing = world.GetSystem<RenderSystem>()) return *existing;
    return *world.AddSystem(std::make_unique<RenderSystem>(world));
}

RenderSystem::RenderSystem(World& w) : world(w) {
    PhysicsSystem::Of(w).SetSortKeyProvider([this](const Object& o) { return DrawRank(o); });
}

void RenderSystem::Run(Phase phase, World&) {
    if (phase == Phase::EndOfFrame) ApplyLayouts();
    if (phase == Phase::Input || phase == Phase::EndOfFrame) PushView();
}

// Whatever moved interface children since the updates (routines, tweens,
// objects shown at the end of the frame) is laid out before the frame is
// drawn: outer layouts first, as an inner one's size may follow them.
void RenderSystem::ApplyLayouts() {
    std::vector<UiLayout*> layouts = world.FindObjectsOfType<UiLayout>();
    if (layouts.empty()) return;
    if (layouts.size() > 1) {
        HierarchyOrder hierarchy(world);
        std::stable_sort(layouts.begin(), layouts.end(),
                         [&](UiLayout* a, UiLayout* b) { return hierarchy.Before(a->GetObject(), b->GetObject()); });
    }
    for (UiLayout* layout : layouts) World::Guard(layout, "Apply", [layout] { layout->Apply(); });
}

void RenderSystem::ObjectDestroyed(Object&) {
    uiOrderFrame = drawRankFrame = -1; // its address may come back as a new object
}

void RenderSystem::SetScreenSize(int w, int h) {
    if (w <= 0 || h <= 0) return; // a minimised window keeps the last size
    screenWidth = w;
    screenHeight = h;
}

CameraView RenderSystem::CurrentView() const {
    if (Camera* cam = Camera::MainOf(world)) return cam->ViewFor(screenWidth, screenHeight);
    return CameraView::Letterboxed(float(screenWidth), float(screenHeight));
}

void RenderSystem::PushView() { InputSystem::Of(world).SetCameraView(CurrentView()); }

void RenderSystem::BuildUiOrder() {
    uiOrder.clear();
    int next = 0;
    auto number = [&](auto& self, const Object& o) -> void {
        if (!o.ActiveInHierarchy()) return;
        uiOrder[&o] = next++;
        for (auto& child : o.Children()) self(self, *child);
    };
    for (Canvas* c : SortedCanvases(world)) number(number, c->GetObject());
    uiOrderFrame = world.Time().frameCount;
}

int RenderSystem::UiOrder(const Object& obj) {
    if (uiOrderFrame != world.Time().frameCount) BuildUiOrder();
    auto it = uiOrder.find(&obj);
    if (it == uiOrder.end()) { // made or moved since the numbering
        BuildUiOrder();
        it = uiOrder.find(&obj);
        if (it == uiOrder.end()) return -1;
    }
    return it->second;
}

void RenderSystem::BuildDrawRanks() {
    drawRank.clear();
    WorldDrawOrder order = CollectDrawOrder(world);
    int rank = 0;
    for (const OrderedDrawable& d : order.drawables) {
        ++rank;
        for (const Object* o = &d.drawable->GetObject(); o; o = o->Parent()) {
            int& r = drawRank[o];
            r = std::max(r, rank);
        }
    }
    drawRankFrame = world.Time().frameCount;
}

int RenderSystem::DrawRank(const Object& obj) {
    if (drawRankFrame != world.Time().frameCount) BuildDrawRanks();
    auto it = drawRank.find(&obj);
    return it == drawRank.end() ? 0 : it->second;
}

} // namespace engine

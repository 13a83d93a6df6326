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
    // Its address may come back as a new object.
    uiOrderFrame = -1;
    drawOrderValid = drawRanksValid = false;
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

bool RenderSystem::SortKeysChanged() const {
    for (const SortFields& f : sortFields)
        if (*f.order != f.orderSeen || *f.layer != f.layerSeen) return true;
    return false;
}

const WorldDrawOrder& RenderSystem::DrawOrder() {
    if (drawOrderValid && drawOrderVersion == world.StructureVersion() && !SortKeysChanged()) return drawOrder;
    drawOrder = CollectDrawOrder(world);
    drawOrderVersion = world.StructureVersion();
    drawOrderValid = true;
    drawRanksValid = false;
    // Every group of the world counts, not only those around a drawable: a
    // group's object may take a drawable later without a new hierarchy.
    sortFields.clear();
    auto remember = [&](const std::string& layer, const int& order) {
        sortFields.push_back({&layer, &order, layer, order});
    };
    for (const OrderedDrawable& d : drawOrder.drawables) remember(d.drawable->sortingLayer, d.drawable->sortingOrder);
    for (SortingGroup* g : world.FindObjectsOfType<SortingGroup>()) remember(g->sortingLayer, g->sortingOrder);
    return drawOrder;
}

void RenderSystem::BuildDrawRanks() {
    drawRank.clear();
    int rank = 0;
    for (const OrderedDrawable& d : DrawOrder().drawables) {
        ++rank;
        for (const Object* o = &d.drawable->GetObject(); o; o = o->Parent()) {
            int& r = drawRank[o];
            r = std::max(r, rank);
        }
    }
    drawRanksValid = true;
}

int RenderSystem::DrawRank(const Object& obj) {
    DrawOrder(); // sorted again when something changed, and the ranks with it
    if (!drawRanksValid) BuildDrawRanks();
    auto it = drawRank.find(&obj);
    return it == drawRank.end() ? 0 : it->second;
}

} // namespace engine

/*
 * Turns a world into one DrawList per frame and hands it to the target. Render picks the camera
 * frame and lays down the fills, then DrawWorld appends masks and world drawables and
 * DrawInterface walks the canvases, so interface quads come after the world's. The list and the
 * stats start afresh with each frame, while the interface lookup maps are kept from frame to
 * frame.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/canvas.h"
#include "platform/render/draw_order.h"
#include "platform/render/render_system.h"
#include "platform/render/scroll_view.h"
#include "platform/render/ui_graphic.h"
#include "platform/render/ui_order.h"

namespace engine {

namespace {
constexpr std::uint32_t kBlack = 0xFF000000;

// The frame pixels a node's rectangle covers (its bounds when turned).
IntRect NodeBounds(const UiNode& node, const Affine& canvasToFrame) {
    Affine m = canvasToFrame * node.toCanvas;
    const Rect& r = node.rect;
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
    // All four corners are compared, since turning or mirroring can put any of them at an extreme.
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))};
}
} // namespace

Renderer::Renderer(ArtCache& a) : art(a) {}

void Renderer::Render(World& world, RenderTarget& target) {
    // Cleared before the size check, so a target without a size reports zeros and not the last
    // frame's numbers.
    stats = {};
    const int width = target.Width(), height = target.Height();
    if (width <= 0 || height <= 0) return;
    // CurrentView works from this size, so the next view pushed to input fits the frame drawn
    // here.
    RenderSystem::Of(world).SetScreenSize(width, height);
    Camera* cam = Camera::MainOf(world);
    stats.hadCamera = cam != nullptr;
    if (!cam && !warnedNoCamera) {
        warnedNoCamera = true;
        LogWarning("no active camera: the world is not drawn, only the interface");
    }
    CameraFrame cf = cam ? cam->FrameFor(width, height) : DefaultCameraFrame(width, height);
    Color background = cam ? cam->background : Camera().background;
    background.a = 1; // the window shows no desktop through the game

    list.Clear();
    // Black covers the whole frame and the background only the viewport, so what stays black forms
    // the bars.
    list.AddFill({0, 0, width, height}, kBlack);
    list.AddFill(cf.viewport, PackTint(background));
    if (cam && cf.pixelsPerUnit > 0) DrawWorld(world, cf);
    DrawInterface(world, cf);
    stats.commands = int(list.cmds.size());
    target.Draw(list);
    // Comes after the target has drawn, as the list was built from bitmaps resolved through this
    // cache.
    art.EndFrame();
}

void Renderer::DrawWorld(World& world, const CameraFrame& cf) {
    const WorldDrawOrder& order = RenderSystem::Of(world).DrawOrder();
    DrawContext ctx{art, list, cf.worldToFrame, cf.pixelsPerUnit, cf.viewport, {}};

    // Masks of one group lie side by side in the list, so a drawable names them by a range.
    std::map<const SortingGroup*, MaskUse> scopes;
    std::map<const SortingGroup*, std::vector<SpriteMask*>> byGroup;
    for (const ScopedMask& m : order.masks) byGroup[m.group].push_back(m.mask);
    for (auto& [group, masks] : byGroup) {
        MaskUse use;
        use.first = int(list.masks.size());
        for (SpriteMask* mask : masks) {
            Affine toWorld = mask->GetObject().WorldMatrix();
            ArtImage a = art.Resolve(mask->sprite, cf.pixelsPerUnit * PixelScale(toWorld));
            // A mask without an image adds nothing. The count is taken from the list's growth, so
            // the range still fits: with two masks already listed and one of two new ones
            // resolved, first is 2 and count is 1.
            if (!a) continue;
            list.AddMask(*a.bitmap, cf.worldToFrame * toWorld * TexelToLocal(a));
        }
        use.count = int(list.masks.size()) - use.first;
        scopes[group] = use;
    }

    for (const OrderedDrawable& d : order.drawables) {
        // The context is shared by all drawables, so the previous one's masks must be dropped
        // first.
        ctx.masks = {};
        if (d.drawable->maskInteraction != MaskInteraction::None) {
            auto it = scopes.find(d.group);
            if (it != scopes.end()) ctx.masks = it->second;
            // Set after the range is copied, as the copy would overwrite it.
            ctx.masks.outside = d.drawable->maskInteraction == MaskInteraction::VisibleOutsideMask;
        }
        World::Guard(d.drawable, "Draw", [&] { d.drawable->Draw(ctx); });
    }
    stats.worldDrawables = int(order.drawables.size());
}

// Layouts were applied at the end of the frame (RenderSystem); drawing
// changes nothing. Graphics and scroll views come from the world's lists by
// type, kept while the hierarchy stays as it was; the walk down each canvas
// only carries the rectangles.
void Renderer::DrawInterface(World& world, const CameraFrame& cf) {
    std::vector<Canvas*> canvases = SortedCanvases(world);
    if (canvases.empty()) return;
    // The maps hold raw pointers, used only while the version equals the one they were built for.
    if (interfaceVersion != world.StructureVersion()) {
        graphicsOn.clear();
        scrollViewsOn.clear();
        for (UiGraphic* g : world.FindObjectsOfType<UiGraphic>()) graphicsOn[&g->GetObject()].push_back(g);
        for (ScrollView* sv : world.FindObjectsOfType<ScrollView>()) scrollViewsOn[&sv->GetObject()].push_back(sv);
        interfaceVersion = world.StructureVersion();
    }
    auto clips = [&](const Object& obj) {
        auto it = scrollViewsOn.find(&obj);
        if (it == scrollViewsOn.end()) return false;
        return std::any_of(it->second.begin(), it->second.end(), [](const ScrollView* sv) { return sv->clip; });
    };

    for (Canvas* canvas : canvases) {
        ++stats.canvases;
        Affine canvasToFrame = CanvasToScreen(*canvas, cf.view);
        DrawContext ctx{art, list, canvasToFrame, PixelScale(canvasToFrame), cf.viewport, {}};
        auto visit = [&](auto& self, Object& obj, const UiNode* parent, IntRect clip) -> void {
            // An inactive object ends the walk for its whole subtree.
            if (!obj.ActiveInHierarchy()) return;
            UiNode node = parent ? ChildNode(*parent, obj) : CanvasNode(*canvas);
            // Visits share one context and leave their own clip in it, so it is set again before
            // each object's graphics.
            ctx.clip = clip;
            if (auto it = graphicsOn.find(&obj); it != graphicsOn.end())
                for (UiGraphic* g : it->second) World::Guard(g, "DrawUi", [&] { g->DrawUi(ctx, node); });
            // Narrowed after the object's own graphics are drawn, so a scroll view clips its
            // children but not itself. The clip is passed by value and siblings keep theirs: a
            // clip spanning 0 to 100 and a view spanning 50 to 150 leave 50 to 100 for the
            // children.
            if (clips(obj)) clip = clip.Intersect(NodeBounds(node, canvasToFrame));
            for (auto& child : obj.Children()) self(self, *child, &node, clip);
        };
        visit(visit, canvas->GetObject(), nullptr, cf.viewport);
    }
}

} // namespace engine

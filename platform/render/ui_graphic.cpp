/*
 * Maps between screen, canvas and node space for interface graphics, and answers whether the
 * pointer is on one. A hit test takes the screen point back to canvas design pixels through the
 * root canvas, tests it against the graphic's rectangle and the clipping scroll views above, and
 * reports the draw order so that overlapping hits can be ranked.
 */
#include "platform/render/ui_graphic.h"

#include "platform/render/canvas.h"
#include "platform/render/render_codecs.h"
#include "platform/render/scroll_view.h"
#include "platform/render/ui_order.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(UiGraphic)
void UiGraphic::Describe(TypeBuilder<UiGraphic>& t) {
    t.Field("color", &UiGraphic::color)
        .Field("raycastTarget", &UiGraphic::raycastTarget)
        .Operation("SetAlpha", [](UiGraphic& g, float a) { g.color.a = a; });
}

Affine CanvasToScreen(const Canvas& canvas, const CameraView& view) {
    const PixelRect& r = view.viewport;
    // A size of zero or less falls back to the default, which also keeps the divisions below
    // valid.
    float w = canvas.designSize.x > 0 ? canvas.designSize.x : Canvas::kDesignWidth;
    float h = canvas.designSize.y > 0 ? canvas.designSize.y : Canvas::kDesignHeight;
    Affine m;
    // An 800 x 600 canvas in a 400 x 300 viewport at (0, 0) gives a = 0.5, d = -0.5 and ty = 300:
    // the design origin lands at the bottom left, and y = 600 on the top row.
    m.a = r.width / w;
    m.d = -r.height / h;
    m.tx = r.x;
    m.ty = r.y + r.height;
    return m;
}

namespace {
bool InsideNode(const UiNode& node, Vec2 canvasPoint) {
    // The point is moved into the node's own space, so a turned or scaled rectangle is tested
    // exactly and not by its bounds.
    Vec2 local = node.toCanvas.Inverse().Apply(canvasPoint);
    return node.rect.Contains(local);
}
} // namespace

// The walk over scroll views starts at the parent, so one on the graphic's own object does not
// clip it here.
bool UiGraphic::ContainsCanvasPoint(Vec2 p) const {
    UiNode node = ResolveUiNode(GetObject(), false);
    if (!node.Valid() || !InsideNode(node, p)) return false;
    // Scroll views clip what they hold, for the pointer as for drawing.
    for (const Object* o = GetObject().Parent(); o; o = o->Parent())
        if (auto* sv = o->GetComponent<ScrollView>(); sv && sv->IsActiveAndEnabled() && sv->clip)
            if (!InsideNode(ResolveUiNode(*o, false), p)) return false;
    return true;
}

bool UiGraphic::HitTest(Vec2 screen, const CameraView& view, int& order) const {
    if (!raycastTarget) return false;
    const Canvas* canvas = Canvas::RootOf(GetObject());
    if (!canvas || !canvas->IsActiveAndEnabled()) return false;
    Vec2 p = CanvasToScreen(*canvas, view).Inverse().Apply(screen);
    if (!ContainsCanvasPoint(p)) return false;
    // Written only on a hit; after false the caller's value is unchanged.
    order = UiDrawOrder(GetObject());
    return true;
}

Affine UiArtToCanvas(const UiNode& node) {
    Vec2 c = node.rect.Center();
    // Applied right to left: scale, move to the centre, then the node's map. With the centre at
    // (20, 30), sprite point (0.5, 0) becomes (70, 30) in the node.
    return node.toCanvas * TranslateMap(c.x, c.y) * ScaleMap(100, 100);
}

} // namespace engine

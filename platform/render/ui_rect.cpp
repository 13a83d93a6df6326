/*
 * Works out an interface object's rectangle and its map to the canvas from anchors, pivot and
 * local transform. ResolveUiNode recurses up to the root canvas, CanvasNode supplies the full
 * design rectangle there, and ChildNode is applied at each level on the way back down. No result
 * is kept, so a call to ResolveUiNode walks the chain anew.
 */
#include "platform/render/ui_rect.h"

#include "platform/render/canvas.h"
#include "platform/render/draw_context.h"
#include "platform/render/render_codecs.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(UiRect)
void UiRect::Describe(TypeBuilder<UiRect>& t) {
    t.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("size", &UiRect::size);
}

void UiRect::SetAnchoredPosition(Vec2 p) {
    Vec3 lp = GetObject().LocalPosition();
    GetObject().SetLocalPosition({p.x, p.y, lp.z});
}

void UiRect::FillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
}

UiNode CanvasNode(const Canvas& canvas) {
    UiNode n;
    n.canvas = &canvas;
    n.rect = {0, 0, canvas.designSize.x, canvas.designSize.y};
    return n;
}

UiNode ChildNode(const UiNode& parent, const Object& obj, bool withPress) {
    UiNode n;
    n.canvas = parent.canvas;
    const UiRect* r = obj.GetComponent<UiRect>();
    Vec2 aMin = r ? r->anchorMin : Vec2{0.5f, 0.5f}, aMax = r ? r->anchorMax : Vec2{0.5f, 0.5f};
    Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    Vec2 extra = r ? r->size : Vec2{0, 0};
    const Rect& pr = parent.rect;
    // With a parent rectangle at x 0 and 1000 wide, x anchors 0.25 to 0.75, pivot 0.5 and size 20,
    // the width is 0.5 * 1000 + 20 = 520 and ref.x is (0.25 + 0.5 * 0.5) * 1000 = 500.
    Vec2 size{(aMax.x - aMin.x) * pr.w + extra.x, (aMax.y - aMin.y) * pr.h + extra.y};
    Vec2 ref{pr.x + (aMin.x + (aMax.x - aMin.x) * pivot.x) * pr.w, pr.y + (aMin.y + (aMax.y - aMin.y) * pivot.y) * pr.h};
    Vec2 pos = ref + obj.LocalPosition().XY();
    Vec3 scale = obj.LocalScale();
    float press = r && withPress ? r->pressScale : 1.0f;
    // Read right to left: scale and turn about the pivot, which is the origin of the node's own
    // space, then move it into the parent.
    n.toCanvas = parent.toCanvas * TranslateMap(pos.x, pos.y) * RotateMap(obj.LocalRotation()) *
                 ScaleMap(scale.x * press, scale.y * press);
    n.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return n;
}

UiNode ResolveUiNode(const Object& obj, bool withPress) {
    const Canvas* root = Canvas::RootOf(obj);
    if (!root) return {};
    if (&root->GetObject() == &obj) return CanvasNode(*root);
    return ChildNode(ResolveUiNode(*obj.Parent(), withPress), obj, withPress);
}

} // namespace engine

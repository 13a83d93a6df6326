/*
 * Computes positions for an object's children and, if asked, the object's own size. Apply resolves
 * the object's rectangle, collects the children that take part, places them by kind while adding
 * up the length used, and finally corrects the size by the difference. It keeps no state between
 * calls, so changed children, sizes or settings are picked up by the next run.
 */
#include "platform/render/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/render_codecs.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_rect.h"

ENGINE_ENUM_NAMES(engine::LayoutKind, {engine::LayoutKind::Horizontal, "horizontal"},
                  {engine::LayoutKind::Vertical, "vertical"}, {engine::LayoutKind::Grid, "grid"})
ENGINE_ENUM_NAMES(engine::LayoutAlign, {engine::LayoutAlign::Start, "start"}, {engine::LayoutAlign::Center, "center"},
                  {engine::LayoutAlign::End, "end"})

namespace engine {

ENGINE_DEFINE_COMPONENT(UiLayout)
void UiLayout::Describe(TypeBuilder<UiLayout>& t) {
    t.Field("kind", &UiLayout::kind)
        .Field("paddingLeft", &UiLayout::paddingLeft)
        .Field("paddingRight", &UiLayout::paddingRight)
        .Field("paddingTop", &UiLayout::paddingTop)
        .Field("paddingBottom", &UiLayout::paddingBottom)
        .Field("spacing", &UiLayout::spacing)
        .Field("cellSize", &UiLayout::cellSize)
        .Field("columns", &UiLayout::columns)
        .Field("align", &UiLayout::align)
        .Field("fitContent", &UiLayout::fitContent);
}

namespace {
// Places a child's top-left corner at (left, top) below the parent's top-left corner.
void Place(Object& child, UiRect& r, float left, float top, Vec2 size) {
    // Both anchors go to the parent's top-left corner, so the position below is an offset from
    // there and stays right when the parent's size changes.
    r.anchorMin = r.anchorMax = {0, 1};
    Vec3 p = child.LocalPosition();
    // Layout measures down while y goes up, hence the minus signs. A 100 x 40 child with its pivot
    // in the middle, at left 10 and top 20, gets (60, -40). Its z is kept.
    child.SetLocalPosition({left + r.pivot.x * size.x, -top - (1 - r.pivot.y) * size.y, p.z});
}

// With start 10, room 300 and size 100, centre gives 110 and end 210. A child larger than the room
// gets a negative remainder and sticks out on both sides, or past the start.
float Cross(LayoutAlign a, float start, float room, float size) {
    if (a == LayoutAlign::Center) return start + (room - size) / 2;
    if (a == LayoutAlign::End) return start + room - size;
    return start;
}
} // namespace

void UiLayout::OnEnable() {
    if (World* w = GetWorld()) RenderSystem::Of(*w); // lays it out at the end of each frame
    Apply();
}

void UiLayout::Apply() {
    // Apply is public and may be called at any time, so it checks for an owner and an active state
    // itself.
    if (!OwnerOrNull() || !IsActiveAndEnabled()) return;
    Object& self = GetObject();
    UiNode node = ResolveUiNode(self, false);
    if (!node.Valid()) return;
    float width = node.rect.w, height = node.rect.h;
    // Only direct children that are active themselves and have a UiRect take part; others are not
    // moved and leave no gap.
    std::vector<std::pair<Object*, UiRect*>> items;
    for (auto& child : self.Children())
        if (child->ActiveSelf())
            if (UiRect* r = child->GetComponent<UiRect>()) items.push_back({child.get(), r});

    float innerW = width - paddingLeft - paddingRight, innerH = height - paddingTop - paddingBottom;
    float used = 0; // along the main axis, padding included
    if (kind == LayoutKind::Vertical) {
        float y = paddingTop;
        for (size_t i = 0; i < items.size(); ++i) {
            auto [obj, r] = items[i];
            Vec2 size = r->size;
            Place(*obj, *r, Cross(align, paddingLeft, innerW, size.x), y, size);
            // Spacing goes between children and not after the last, so the total holds no trailing
            // gap.
            y += size.y + (i + 1 < items.size() ? spacing : 0);
        }
        used = y + paddingBottom;
    } else if (kind == LayoutKind::Horizontal) {
        float x = paddingLeft;
        for (size_t i = 0; i < items.size(); ++i) {
            auto [obj, r] = items[i];
            Vec2 size = r->size;
            Place(*obj, *r, x, Cross(align, paddingTop, innerH, size.y), size);
            x += size.x + (i + 1 < items.size() ? spacing : 0);
        }
        used = x + paddingRight;
    } else {
        // Negative cell sizes count as 0.
        Vec2 cell{std::max(cellSize.x, 0.0f), std::max(cellSize.y, 0.0f)};
        // One spacing is added to the width because n cells have only n - 1 gaps: an inner width
        // of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The inner max
        // guards the division, the outer one keeps at least one column for the divisions below.
        int cols = columns > 0 ? columns
                               : std::max(1, int(std::floor((innerW + spacing) / std::max(cell.x + spacing, 1.0f))));
        // Rounds up: 7 items in 3 columns take 3 rows, and no items take 0.
        int rows = (int(items.size()) + cols - 1) / cols;
        for (size_t i = 0; i < items.size(); ++i) {
            auto [obj, r] = items[i];
            r->size = cell;
            // The index runs along a row first, so with 3 columns item 4 sits in row 1, column 1.
            int col = int(i) % cols, row = int(i) / cols;
            Place(*obj, *r, paddingLeft + float(col) * (cell.x + spacing), paddingTop + float(row) * (cell.y + spacing),
                  cell);
        }
        // The test for rows keeps an empty grid from counting -1 gaps; it then uses its padding
        // alone.
        used = paddingTop + paddingBottom + (rows > 0 ? float(rows) * cell.y + float(rows - 1) * spacing : 0);
    }
    // Fitting changes only the axis that the placement above did not depend on: a column or grid
    // reads the width and changes the height, a row the reverse. The children therefore need no
    // second pass.
    if (fitContent)
        if (UiRect* own = self.GetComponent<UiRect>()) {
            // The size is moved by the gap between needed and resolved length: content of 260 in a
            // width of 200 adds 60, and once they match nothing changes.
            if (kind == LayoutKind::Horizontal) own->size.x += used - width;
            else own->size.y += used - height;
        }
}

} // namespace engine

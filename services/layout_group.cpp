/*
 * Keeps an interface area stretched over its parent but shorter at the top by paddingTop; creation
 * and each SetPaddingTop call go through Relayout.
 */
#include "services/layout_group.h"

#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/ui_rect.h"

ENGINE_DEFINE_COMPONENT(LayoutGroup)

void LayoutGroup::Describe(engine::TypeBuilder<LayoutGroup>& t) {
    t.Field("paddingTop", &LayoutGroup::paddingTop);
}

void LayoutGroup::SetPaddingTop(int padding) {
    paddingTop = padding;
    Relayout();
}

// Stretch over the parent, anchored at the bottom, shorter by the padding.
void LayoutGroup::Relayout() {
    engine::UiRect* rect = GetObject().GetComponent<engine::UiRect>();
    if (!rect) rect = GetObject().AddComponent<engine::UiRect>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0};
    // With stretched anchors the size is relative to the parent: a padding of 80 makes the area 80
    // shorter, and the bottom pivot puts the gap at the top.
    rect->size = {0, -float(paddingTop)};
    engine::Vec3 p = GetObject().LocalPosition();
    GetObject().SetLocalPosition({0, 0, p.z});
}

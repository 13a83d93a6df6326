/*
 * Describes the tab's fields and operations to the engine and swaps the tab's sprite; both
 * operations end in ShowLook.
 */
#include "games/puzzle/tab_mode.h"

#include "games/puzzle/mode_sub_names.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/ui_image.h"

namespace com::wrenlet::mirel::puzzle {

ENGINE_DEFINE_COMPONENT(TabMode)
void TabMode::Describe(engine::TypeBuilder<TabMode>& t) {
    // Scene data refers to these strings, so changing one cuts off the scenes that use it, while
    // the C++ member can be renamed freely.
    t.Field("iconImage", &TabMode::iconImage)
        .Field("sprites", &TabMode::sprites)
        .Field("modeSubItem", &TabMode::modeSubItem)
        .Operation("SelectedItem", [](TabMode& m) { m.SelectedItem(); })
        .Operation("UnSelectedItem", [](TabMode& m) { m.UnSelectedItem(); });
}

void TabMode::ShowLook(size_t look) {
    if (engine::UiImage* image = iconImage.Get(); image && look < sprites.size()) image->SetSprite(sprites[look]);
}

} // namespace com::wrenlet::mirel::puzzle

#pragma once
// TabMode: one of the grid's two mode tabs (nine pieces or six). Its image
// shows sprites[0] while it is the selected tab and sprites[1] otherwise; a
// list shorter than that leaves the image as it is.
#include <vector>

#include "games/puzzle/mode_sub.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"

namespace engine {
class UiImage;
}

namespace com::wrenlet::mirel::puzzle {

class TabMode : public engine::Component {
    ENGINE_COMPONENT(TabMode, engine::Component)
public:
    engine::Handle<engine::UiImage> iconImage;
    std::vector<engine::Sprite> sprites; // 0: selected, 1: not selected
    ModeSub modeSubItem = ModeSub::Mode3x3;

    ModeSub ModeSubItem() const { return modeSubItem; }
    void SelectedItem() { ShowLook(0); }
    void UnSelectedItem() { ShowLook(1); }

private:
    void ShowLook(size_t look);
};

} // namespace com::wrenlet::mirel::puzzle

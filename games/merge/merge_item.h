#pragma once
// MergeItem: the picture a reel stops on, a real part or a decoy. Pressed,
// it hides and a draggable copy of it follows the finger (MergeDrag); the
// copy shows it again when it comes back. After a part is placed, every
// reel's picture stays locked (lockClick) until the next turn's results.
#include <string>

#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/render/ui_image.h"
#include "games/merge/base_manager.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::merger {

class MergeDrag;

class MergeItem : public BaseManager, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(MergeItem, BaseManager)

public:
    static bool lockClick; // shared by every result picture

    engine::TemplateRef mergeDragPbr;
    engine::Handle<engine::UiImage> Image_;
    int index_ = -1;
    std::string typeName;
    bool isShow = false;
    bool isTouch = false; // not used
    engine::Sprite sprite;

    const std::string& TypeName() const { return typeName; }

    void Init(int index, const std::string& type, const engine::Sprite& picture);
    void SetShowSprite(bool show);
    const engine::Sprite& GetSprite() const { return sprite; }
    int GetIndex() const { return index_; }

    void OnPointerDown(const engine::PointerEvent& e) override;
    // Greyed while the reels are locked, so a child sees they wait.
    void OnUpdate() override;
    // Takeable now, and worth pointing at: its reel has stopped on it.
    bool ReadyForTouch() const override;
};

} // namespace com::wrenlet::mirel::merger

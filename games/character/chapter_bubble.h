#pragma once
// ChapterBubble: the character who asks the hero for help, with the speech
// bubble that shows what the matter is. Bubble: pops up with a picture
// (bouncing to full size in 0.5 s, then a small wobble) and shrinks away.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"

namespace engine {
class Skeleton;
class SpriteRenderer;
} // namespace engine

namespace com::wrenlet::mirel::dance {

class Bubble : public engine::Component {
    ENGINE_COMPONENT(Bubble, engine::Component)
public:
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kWobble = 0.1f;
    static constexpr float kShrinkSeconds = 1;

    engine::Handle<engine::Object> box;
    engine::Handle<engine::SpriteRenderer> icon;

    void Show(const engine::Sprite& sprite);
    void Hiden();
};

class ChapterBubble : public engine::Component {
    ENGINE_COMPONENT(ChapterBubble, engine::Component)
public:
    engine::Handle<Bubble> bubble;
    engine::Handle<engine::Skeleton> skeleton;

    void PlayAnimation(const std::string& anim, bool loop);
};

} // namespace com::wrenlet::mirel::dance

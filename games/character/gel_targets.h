#pragma once
// The gels, each taken once by the first tool that touches it.
// GelMun (pimple gel): the gel covers the pimple over 5 s, sparkles, then a
// clock shows while pimple and gel fade away over 5 s, and it sparkles
// again. GelMatna (face mask): the mask spreads over 5 s, sparkles, rests
// 2 s, then a clock shows while it fades over 5 s, and a last sparkle comes
// 7 s later. GelMatxa (massage gel) does nothing of its own.
#include "games/character/care_target.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

class GelMun : public engine::Component, public CareTarget {
    ENGINE_COMPONENT(GelMun, engine::Component)
public:
    static constexpr float kEffectSeconds = 5;

    engine::Handle<engine::SpriteRenderer> munRender;
    engine::Handle<engine::SpriteRenderer> gelMunRender;
    engine::Handle<engine::Object> boiAnimation;
    engine::Handle<engine::Object> clockAnimation;
    engine::Handle<engine::ContactArea> collider2d;
    engine::TemplateRef effectPb;
    bool isDone = false;

    void OnContactEnter(engine::ContactArea& other) override;
    int Reactions() const override { return isDone ? 1 : 0; }
    bool ReadyForTouch() const override { return !isDone && AreaOn(collider2d.Get()); }

private:
    engine::Routine Treat();
};

class GelMatna : public engine::Component, public CareTarget {
    ENGINE_COMPONENT(GelMatna, engine::Component)
public:
    static constexpr float kEffectSeconds = 3;

    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::Object> clockAnimation;
    engine::Handle<engine::Object> doneAnimation;
    engine::TemplateRef effectDone;
    engine::Handle<engine::ContactArea> collider2d;
    engine::Vec3 origin;
    float maxCounter = 10;
    float deltaCounter = 0.1f;
    bool isCompleted = false;
    float counter = 0;
    engine::Handle<ItemDrag> itemDrag;

    void OnContactEnter(engine::ContactArea& other) override;
    int Reactions() const override { return taken ? 1 : 0; }
    bool ReadyForTouch() const override { return !taken && AreaOn(collider2d.Get()); }

private:
    engine::Routine Apply();
    engine::Routine Finish();
    bool taken = false;
};

class GelMatxa : public engine::Component {
    ENGINE_COMPONENT(GelMatxa, engine::Component)
};

} // namespace com::wrenlet::mirel::dance

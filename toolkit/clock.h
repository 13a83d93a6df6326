#pragma once
// Clock: a countdown ring. Shown, its root grows in, the ring empties over
// `time` seconds and the root shrinks away. Each later showing starts again
// from a full ring; a countdown still running is stopped first.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/ui_image.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

class Clock : public engine::Component {
    ENGINE_COMPONENT(Clock, engine::Component)

public:
    engine::Handle<engine::UiImage> processImage;
    engine::Handle<engine::Object> root;
    engine::Ease ease = engine::Ease::OutSine;
    float time = 5;
    bool oneTime = false;

    void OnStart() override;
    void OnEnable() override;
    void Show();
    void Replay();

private:
    engine::Sequence running;
};

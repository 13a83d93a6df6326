#pragma once
// Small motions set up by the scene. AnimLoop: walks back and forth between
// two local points forever, facing the way it goes. AnimationGUI: moves from
// a local start to a world point in 0.5 s. ItemAnimation: after a delay,
// moves from one local point to another and then fires OnComplete.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/tween/ease.h"

class AnimLoop : public engine::Component {
    ENGINE_COMPONENT(AnimLoop, engine::Component)

public:
    engine::Vec3 from;
    engine::Vec3 to;
    float time = 1;   // seconds per leg
    int velocity = 1; // the horizontal scale sign while going to `from`

    void OnStart() override;
};

class AnimationGUI : public engine::Component {
    ENGINE_COMPONENT(AnimationGUI, engine::Component)

public:
    engine::Vec3 From; // local
    engine::Vec3 To;   // world
    engine::Ease ease = engine::Ease::OutQuad;

    void OnStart() override { ShowAnimation(); }
    void ShowAnimation();
};

class ItemAnimation : public engine::Component {
    ENGINE_COMPONENT(ItemAnimation, engine::Component)

public:
    engine::Vec3 From; // local
    engine::Vec3 To;   // local
    engine::Ease ease = engine::Ease::OutQuad;
    float timeDelay = 0;
    float timeAnimation = 0.5f;
    engine::Event<> OnComplete;

    void OnStart() override;
    void Show();

private:
    engine::Routine ShowLater();
};

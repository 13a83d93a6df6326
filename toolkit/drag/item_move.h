#pragma once
// ItemMove: a free drag item without events (the dog's water shower). It
// drags as a SpringBackItem; while held its highlight EffectPlus shows and
// its animation state machine is switched off; ReActive() also shows it
// resting (highlight off, animation on). The targets it touches do the rest.
#include "platform/core/handle.h"
#include "toolkit/drag/spring_back_item.h"

namespace engine {
class Animator;
class Object;
}

class ItemMove : public SpringBackItem {
    ENGINE_COMPONENT(ItemMove, SpringBackItem)

public:
    engine::Handle<engine::Animator> animator; // the object's own, taken on the first frame
    engine::Handle<engine::Object> EffectPlus; // may be none

    void OnStart() override;

protected:
    void Picked() override;
    void LetGo(bool released) override;
    void Rested() override;
};

/*
 * Takes the object's scale at enable time as its resting size and swings between that and the
 * enlarged size until disabled.
 */
#include "shell/idle_pulse.h"

#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(IdlePulse)

void IdlePulse::Describe(engine::TypeBuilder<IdlePulse>& t) {
    t.Field("amount", &IdlePulse::amount).Field("period", &IdlePulse::period).Field("delay", &IdlePulse::delay);
}

void IdlePulse::OnEnable() {
    engine::Object* obj = &GetObject();
    engine::Vec3 rest = obj->LocalScale();
    // Half the period goes each way: at 1.2 s the object grows for 0.6 s and shrinks for 0.6 s.
    engine::Tween::Scale(obj, rest * amount, period / 2)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(delay);
}

// Returns the object to its resting scale; otherwise the next OnEnable() would measure a
// half-grown size and pulse from there.
void IdlePulse::OnDisable() { engine::Tween::Rewind(&GetObject()); }

#include "games/drawing/drawn_final.h"

#include "platform/core/object.h"
#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(DrawnFinal)
void DrawnFinal::Describe(engine::TypeBuilder<DrawnFinal>& t) {
    t.Operation("setCanClear", [](DrawnFinal& b, bool bo) { b.setCanClear(bo); })
        .Operation("checkFill", [](DrawnFinal& b) { b.checkFill(); })
        .Operation("checkClear", [](DrawnFinal& b) { b.checkClear(); })
        .Operation("changemMaiCo", [](DrawnFinal& b) { b.changemMaiCo(); })
        .Operation("clearEraseTex", [](DrawnFinal& b) { b.clearEraseTex(); });
}

engine::Vec2 DrawnFinal::OffsetFromBoard(engine::Vec3 worldPoint) const {
    return worldPoint.XY() - GetObject().Position().XY();
}

/*
 * Adds world-space measuring to the drawing board and finds where a board in its wiping phase
 * still shows. OffsetFromBoard feeds the base class's stroke mapping, and DirtLeft runs that
 * mapping backwards, so the two must stay in step.
 */
#include "games/drawing/drawn_final.h"

#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/pixel_texture.h"

ENGINE_DEFINE_COMPONENT(DrawnFinal)
void DrawnFinal::Describe(engine::TypeBuilder<DrawnFinal>& t) {
    t.Operation("setCanClear", [](DrawnFinal& b, bool bo) { b.setCanClear(bo); })
        .Operation("checkFill", [](DrawnFinal& b) { b.checkFill(); })
        .Operation("checkClear", [](DrawnFinal& b) { b.checkClear(); })
        .Operation("changemMaiCo", [](DrawnFinal& b) { b.changemMaiCo(); })
        .Operation("clearEraseTex", [](DrawnFinal& b) { b.clearEraseTex(); });
}

// Only positions are subtracted, so the offset follows the world axes whatever the board's parent
// is.
engine::Vec2 DrawnFinal::OffsetFromBoard(engine::Vec3 worldPoint) const {
    return worldPoint.XY() - GetObject().Position().XY();
}

std::optional<engine::Vec3> DrawnFinal::DirtLeft() const {
    // The zero test on fixCicle protects the divisions below.
    if (!eraseTex || !checkEnd || checkClear1 || fixCicle == 0) return std::nullopt;
    const int w = eraseTex->Width(), h = eraseTex->Height();
    const drawing::ConstPixelSpan pixels{eraseTex->Pixels().data(), w, h};
    const std::optional<engine::Vec2> at = drawing::NearestCounted(pixels, {float(w / 2), float(h / 2)});
    // With w 200, R 30 and fixCicle 100, a sample at x 120 gives (120 - 100 + 15) / 100 = 0.35
    // units; a stroke there maps back to 35 - 15 = 20 pixels right of centre.
    if (!at) return std::nullopt;
    // The inverse of StrokePoint: the world point whose stroke is centred on the sample.
    const engine::Vec2 offset{(at->x - float(w / 2) + float(R / 2)) / float(fixCicle),
                              (at->y - float(h / 2) + float(R / 2)) / float(fixCicle)};
    const engine::Vec3 board = GetObject().Position();
    return engine::Vec3{board.x + offset.x, board.y + offset.y, board.z};
}

std::optional<engine::Vec3> DrawnFinal::DirtOn(const engine::Object& obj) {
    const DrawnFinal* board = obj.GetComponent<DrawnFinal>();
    return board ? board->DirtLeft() : std::nullopt;
}

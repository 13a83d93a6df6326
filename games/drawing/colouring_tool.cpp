#include "games/drawing/colouring_tool.h"

#include "games/drawing/colouring_book.h"
#include "games/drawing/mode_names.h"
#include "platform/core/object.h"
#include "platform/render/render_codecs.h"
#include "platform/tween/tween.h"

namespace {
constexpr float kGrowSeconds = 0.15f;
}

ENGINE_DEFINE_COMPONENT(ColouringTool)
void ColouringTool::Describe(engine::TypeBuilder<ColouringTool>& t) {
    t.Field("book", &ColouringTool::book)
        .Field("mode", &ColouringTool::mode)
        .Field("colour", &ColouringTool::colour)
        .Field("radius", &ColouringTool::radius)
        .Field("stamp", &ColouringTool::stamp)
        .Field("mark", &ColouringTool::mark)
        .Operation("Choose", [](ColouringTool& tool) {
            if (tool.book) tool.book->Choose(&tool);
        });
}

void ColouringTool::OnCreate() {
    restScale = GetObject().LocalScale();
    if (mark) mark->SetActive(false);
}

void ColouringTool::OnPointerDown(const engine::PointerEvent&) {
    if (book) book->Choose(this);
}

void ColouringTool::SetChosen(bool on) {
    if (mark) mark->SetActive(on);
    engine::Tween::Kill(&GetObject());
    engine::Tween::Scale(&GetObject(), on ? restScale * kChosenScale : restScale, kGrowSeconds).SetEase(engine::Ease::OutBack);
}

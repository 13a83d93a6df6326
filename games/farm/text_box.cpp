#include "games/farm/text_box.h"

#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(TextBox)
void TextBox::Describe(engine::TypeBuilder<TextBox>& t) {
    t.Field("OnClick", &TextBox::OnClick).Operation("Press", [](TextBox& b) { b.Press(); });
}

void TextBox::OnStart() {
    // The bubble grows in on its first show only: taller first, with a bounce.
    engine::Object* body = GetObject().Child(0);
    if (!body) return;
    body->SetLocalScale(engine::Vec3{0.2f, 0.4f, 1});
    engine::Tween::ScaleY(body, 1, 0.6f).SetEase(engine::Ease::OutBounce);
    engine::Tween::ScaleX(body, 1, 0.6f).SetEase(engine::Ease::OutSine);
}

void TextBox::Press() {
    if (!IsActiveAndEnabled()) return;
    OnClick.Invoke();
}

} // namespace com::wrenlet::mirel::farm

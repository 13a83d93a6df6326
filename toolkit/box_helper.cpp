/*
 * Works on a list of object handles: a delayed routine enables the contact areas found on them,
 * and a drag hook punches their scale. Both loops skip entries that point to no object.
 */
#include "toolkit/box_helper.h"

#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(BoxHelper)

void BoxHelper::Describe(engine::TypeBuilder<BoxHelper>& t) {
    t.Field("isEnableAllWhenStart", &BoxHelper::isEnableAllWhenStart)
        .Field("m_ParentBox2D", &BoxHelper::m_ParentBox2D)
        .Operation("EnableBox2DAll", [](BoxHelper& b) { b.EnableBox2DAll(); })
        .Operation("ScaleAllOnBeginDrag", [](BoxHelper& b) { b.ScaleAllOnBeginDrag(); });
}

void BoxHelper::OnStart() { EnableBox2DAll(); }

void BoxHelper::EnableBox2DAll() {
    // The flag is tested here and not in OnStart, so the EnableBox2DAll operation also does
    // nothing while it is off.
    if (isEnableAllWhenStart) StartRoutine(EnableLater());
}

engine::Routine BoxHelper::EnableLater() {
    co_await engine::Wait(1.0f);
    // The list is read after the wait, so changes made to it during that second count.
    for (auto& o : m_ParentBox2D)
        if (o)
            for (auto* area : o->GetComponents<engine::ContactArea>()) area->SetEnabled(true);
}

void BoxHelper::ScaleAllOnBeginDrag() {
    for (auto& o : m_ParentBox2D)
        if (o) engine::Tween::PunchScale(o.Get(), {0.2f, 0.2f, 0.2f}, {.seconds = 1, .vibrato = 1});
}

void BoxHelper::AutoHiden(engine::Object* go) {
    if (go) go->SetActive(false);
}

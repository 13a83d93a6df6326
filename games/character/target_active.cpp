/*
 * Keeps a silhouette's placed flag, contact area and colour in step. The Show and Hide calls and
 * SetActived() end in Paint(), which uses the state as an index into stateColor. Sprite and area
 * are looked up on demand, so these calls also work before OnStart() has run.
 */
#include "games/character/target_active.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(TargetActive)
void TargetActive::Describe(engine::TypeBuilder<TargetActive>& t) {
    t.Field("spriteActived", &TargetActive::spriteActived)
        .Field("collider2d", &TargetActive::collider2d)
        .Field("itemId", &TargetActive::itemId)
        .Field("groupId", &TargetActive::groupId)
        .Field("stateColor", &TargetActive::stateColor)
        .Operation("SetActived", [](TargetActive& a) { a.SetActived(); })
        .Operation("ShowShadow", [](TargetActive& a) { a.ShowShadow(); })
        .Operation("HideShadow", [](TargetActive& a) { a.HideShadow(); })
        .Operation("ShowHighligh", [](TargetActive& a) { a.ShowHighligh(); });
}

void TargetActive::OnStart() {
    TakeOwnParts();
    if (stateColor.size() != kStates)
        engine::LogWarning("TargetActive " + GetObject().Path() + ": stateColor holds " +
                           std::to_string(stateColor.size()) + " colours, not 4; the missing states keep the colour it has");
}

// Fills only empty handles, so parts named by the scene win and repeated calls change nothing.
void TargetActive::TakeOwnParts() {
    if (!spriteActived) spriteActived = GetObject().GetComponent<engine::SpriteRenderer>();
    if (!collider2d) collider2d = GetObject().GetComponent<engine::ContactArea>();
}

void TargetActive::SetActived() {
    TakeOwnParts();
    hasActived = true;
    if (collider2d) collider2d->SetEnabled(false);
    Paint(kPlaced);
}

void TargetActive::Paint(int state) {
    TakeOwnParts();
    // A short colour list is tolerated: with 3 entries, kPlaced (2) still paints, while
    // kHighlighted (3) leaves the sprite as it is.
    if (state >= int(stateColor.size()) || !spriteActived) return;
    spriteActived->color = stateColor[size_t(state)];
}

} // namespace com::wrenlet::mirel::dance

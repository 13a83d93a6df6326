/*
 * Lets the first tool contact switch the contact area off and bring the sprite's object in with a
 * scale and a turn. The worn flag is set before any of that, so later contacts do nothing;
 * Reactions() and ReadyForTouch() read the same flag.
 */
#include "games/character/kinh_deo.h"

#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(KinhDeo)
void KinhDeo::Describe(engine::TypeBuilder<KinhDeo>& t) {
    t.Field("spriteRenderer", &KinhDeo::spriteRenderer).Field("collider2d", &KinhDeo::collider2d);
}

void KinhDeo::OnContactEnter(engine::ContactArea& other) {
    if (worn || !ToolOf(other)) return;
    worn = true;
    if (collider2d) collider2d->SetEnabled(false);
    engine::SpriteRenderer* glasses = spriteRenderer.Get();
    // Without a sprite the target still counts as worn; just the show is skipped.
    if (!glasses) return;
    glasses->sortingOrder = kArrivingOrder;
    engine::Object* o = &glasses->GetObject();
    o->SetActive(true);
    // The sprite may be gone when the sequence completes, so the callback checks a handle.
    engine::Handle<engine::SpriteRenderer> h(glasses);
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(o, engine::Vec3{kFromScale, kFromScale, kFromScale}, kSeconds).From().SetEase(engine::Ease::InSine))
        .Join(engine::Tween::LocalRotate(o, kFromTurn, kSeconds).From().SetEase(engine::Ease::Linear))
        .SetTarget(o)
        .OnComplete([h] {
            if (h) h->sortingOrder = kWornOrder;
        });
}

} // namespace com::wrenlet::mirel::dance

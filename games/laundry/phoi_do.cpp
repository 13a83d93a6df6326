/*
 * Turns a dragged garment and a free peg into a hung garment. The garment notes its pose at start,
 * straightens when pressed and tweens back to that pose when let go. The peg does the hanging in
 * OnContactEnter: it claims itself, switches the garment's areas off, copies its picture and
 * destroys it. All pegs share the static count tong, so it has to be 0 when a visit begins for the
 * fourth garment to open the next screen.
 */
#include "games/laundry/phoi_do.h"

#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(LayQuanAoPhoi)
ENGINE_DEFINE_COMPONENT(NhanQuanAoPhoi)

int NhanQuanAoPhoi::tong = 0;

void LayQuanAoPhoi::Describe(engine::TypeBuilder<LayQuanAoPhoi>& t) { t.Field("hd", &LayQuanAoPhoi::hd); }

// Records the resting pose that Released tweens back to, so it has to run before the first press
// changes angle and size.
void LayQuanAoPhoi::OnStart() {
    engine::Object& o = GetObject();
    const engine::Vec3 p = o.Position();
    posStart_x = p.x, posStart_y = p.y, posStart_z = p.z;
    rotationStart_z = o.LocalRotation();
    scaleCurrent_x = o.LocalScale().x;
    scaleCurrent_y = o.LocalScale().y;
    // Depth scale is set to 0 rather than read from the object, so going home scales z to 0 while
    // a press scales it to 1.
    scaleCurrent_z = 0;
}

void LayQuanAoPhoi::Pressed() {
    chores::PlayGame(1);
    chores::Show(hd, true);
    engine::Tween::LocalRotate(&GetObject(), 0, 0.3f).SetEase(engine::Ease::Linear);
    engine::Tween::Scale(&GetObject(), engine::Vec3{1, 1, 1}, 0.3f).SetEase(engine::Ease::Linear);
}

void LayQuanAoPhoi::Released(bool released) {
    if (!released) { // hung (gone) or hidden while held: the hint does not stay behind
        chores::Show(hd, false);
        return;
    }
    chores::PlayGame(3);
    // Position, angle and size all take 0.3 s, so the three finish together.
    GlideHome({posStart_x, posStart_y, posStart_z}, 0.3f, engine::Ease::Linear);
    engine::Tween::LocalRotate(&GetObject(), rotationStart_z, 0.3f).SetEase(engine::Ease::Linear);
    engine::Tween::Scale(&GetObject(), engine::Vec3{scaleCurrent_x, scaleCurrent_y, scaleCurrent_z}, 0.3f)
        .SetEase(engine::Ease::Linear);
}

// Released leaves the hint up while the garment glides back, so hiding it on that path falls to
// this hook.
void LayQuanAoPhoi::Home() { chores::Show(hd, false); }

void NhanQuanAoPhoi::Describe(engine::TypeBuilder<NhanQuanAoPhoi>& t) {
    t.Field("effect", &NhanQuanAoPhoi::effect).Field("mantiep", &NhanQuanAoPhoi::mantiep);
}

void NhanQuanAoPhoi::OnContactEnter(engine::ContactArea& other) {
    engine::Object& garment = other.GetObject();
    if (holds || garment.Tag() != laundry::kTagHang) return;
    // Already hung on another peg in this same step, or on its way out.
    if (!other.Enabled() || garment.DestroyQueued()) return;
    // Claimed before anything else, so a second garment touching this peg is turned away by the
    // check above.
    holds = true;
    chores::SetAreas(&garment, false);
    chores::Talk();
    laundry::Cheer();
    chores::Spawn(effect, GetObject().Position());
    chores::SetAreas(&GetObject(), false);
    engine::SpriteRenderer* mine = laundry::SpriteOf(&GetObject());
    engine::SpriteRenderer* theirs = laundry::SpriteOf(&garment);
    // The picture has to be copied before the garment is destroyed below; if either sprite is
    // missing, the peg keeps its own picture but the garment still counts.
    if (mine && theirs) {
        mine->SetSprite(theirs->sprite);
        mine->color = theirs->color;
    }
    GetWorld()->Destroy(&garment);
    // The test is for equality, so the screen change starts once: counts 1 to 3 do nothing, 4
    // starts it, and a higher count would not start it again. The routine belongs to the peg
    // because the garment is on its way out.
    if (++tong == kGarments) StartRoutine(nextLater());
}

engine::Routine NhanQuanAoPhoi::nextLater() {
    co_await engine::Wait(1);
    next();
}

void NhanQuanAoPhoi::next() {
    if (engine::Object* screen = mantiep.Get()) screen->SetActive(true);
}

/*
 * Moves dirty bowls from the finger into the wash basin, one at a time. A bowl can be dragged and
 * glides home until it touches the basin; ChauRua::OnContactEnter then ends the drag through
 * kodckeo, starts the drop and leaves the rest to habat, which settles the bowl, reopens the basin
 * and counts. The basin's own touch areas serve as its busy flag, and x and y carry the landing
 * place from one phase to the next.
 */
#include "games/kitchen/bowls.h"

#include "games/chores/chores_steps.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(NhatBatVaoBon)
ENGINE_DEFINE_COMPONENT(ChauRua)

namespace {
constexpr const char* kBowlTag = "DoChoi";

// A missing object, such as an unset ban, or one without a sprite renderer is passed over.
void SetOrderOf(const engine::Object* o, int order) {
    if (!o) return;
    if (auto* s = o->GetComponent<engine::SpriteRenderer>()) s->SetSortingOrder(order);
}
} // namespace

// ---- NhatBatVaoBon

void NhatBatVaoBon::Describe(engine::TypeBuilder<NhatBatVaoBon>& t) {
    t.Field("posStart_x", &NhatBatVaoBon::posStart_x)
        .Field("posStart_y", &NhatBatVaoBon::posStart_y)
        .Field("posStart_z", &NhatBatVaoBon::posStart_z)
        .Field("StartOder", &NhatBatVaoBon::StartOder)
        .Field("keo", &NhatBatVaoBon::keo)
        .Field("ban", &NhatBatVaoBon::ban)
        .Field("bong", &NhatBatVaoBon::bong)
        .Field("chauRua", &NhatBatVaoBon::chauRua)
        .Operation("kodckeo", [](NhatBatVaoBon& b) { b.kodckeo(); });
}

void NhatBatVaoBon::OnStart() {
    // The renderer's order replaces whatever StartOder held; without a renderer the field keeps
    // its value.
    if (auto* s = GetObject().GetComponent<engine::SpriteRenderer>()) StartOder = s->SortingOrder();
    const engine::Vec3 p = GetObject().Position();
    posStart_x = p.x, posStart_y = p.y, posStart_z = p.z;
    if (engine::Object* basin = chauRua.Get()) toolkit::NextTouch::Drag(*this, GetObject(), *basin);
}

void NhatBatVaoBon::SetOrders(int bowl, int dirt) {
    SetOrderOf(&GetObject(), bowl);
    SetOrderOf(ban.Get(), dirt);
}

void NhatBatVaoBon::Pressed() {
    chores::PlayGame(0);
    chores::Show(bong, false);
    SetOrders(kHeldOrder, kHeldOrder + 1);
}

void NhatBatVaoBon::Released(bool released) {
    // When released is false the bowl gets no sound and no glide, just its waiting draw orders.
    if (!released) {
        SetOrders(StartOder, StartOder + 1);
        return;
    }
    chores::PlayGame(1);
    // The held orders stay on during the glide, so the bowl passes over the others; Home puts them
    // back.
    GlideHome({posStart_x, posStart_y, posStart_z}, kHomeSeconds, engine::Ease::Linear);
}

void NhatBatVaoBon::Home() {
    SetOrders(StartOder, StartOder + 1);
    chores::Show(bong, true);
}

void NhatBatVaoBon::kodckeo() {
    Lock();
    toolkit::NextTouch::Clear(*this);
    StartRoutine(setOderOP());
}

engine::Routine NhatBatVaoBon::setOderOP() {
    // This wait is shorter than the basin's 0.3 s drop, so the bowl slips behind the rim while
    // still falling. With a StartOder of 5, the bowl goes to -25 and its dirt to -24.
    co_await engine::Wait(kSinkOrderDelay);
    SetOrders(StartOder - kSunk, StartOder - kSunk + 1);
}

// ---- ChauRua

void ChauRua::Describe(engine::TypeBuilder<ChauRua>& t) {
    t.Field("postarget", &ChauRua::postarget)
        .Field("x", &ChauRua::x)
        .Field("y", &ChauRua::y)
        .Field("effect", &ChauRua::effect)
        .Field("chuyenbuoc", &ChauRua::chuyenbuoc)
        .Field("Count", &ChauRua::Count);
}

// Not ready while a bowl is being taken in, because OnContactEnter would turn the next one away.
bool ChauRua::ReadyForTouch() const { return chores::AreasOn(GetObject()); }

void ChauRua::OnContactEnter(engine::ContactArea& other) {
    engine::Object& bowl = other.GetObject();
    if (bowl.Tag() != kBowlTag || !chores::AreasOn(GetObject())) return;
    // Closed before the drop begins: a second bowl accepted now would overwrite x and y before
    // habat reads them.
    chores::SetAreas(&GetObject(), false);
    if (auto* item = bowl.GetComponent<NhatBatVaoBon>()) item->kodckeo();
    else chores::SetAreas(&bowl, false);
    engine::Tween::LocalRotate(&bowl, 720, kDropSeconds).SetEase(engine::Ease::Linear);
    if (engine::Object* drop = postarget.Get())
        engine::Tween::Move(&bowl, drop->Position(), kDropSeconds).SetEase(engine::Ease::Linear);
    engine::Tween::Scale(&bowl, engine::Vec3{0.7f, 0.7f, 0}, kDropSeconds).SetEase(engine::Ease::Linear);
    const engine::Vec3 at = GetObject().Position();
    // With the basin at (2, 1), x falls between 1 and 3 and y between 0.6 and 0.7, a wide, shallow
    // strip just below its centre.
    x = engine::Rng().Range(at.x - 1, at.x + 1);
    y = engine::Rng().Range(at.y - 0.4f, at.y - 0.3f);
    StartRoutine(habat(&bowl));
}

engine::Routine ChauRua::habat(engine::Handle<engine::Object> bowl) {
    co_await engine::Wait(kDropSeconds);
    chores::PlayGame(4);
    // The bowl may be gone after the wait. Its motion is then skipped, but the basin still reopens
    // and counts it.
    if (engine::Object* b = bowl.Get()) {
        engine::Tween::LocalRotate(b, 720, kSettleSeconds).SetEase(engine::Ease::Linear);
        engine::Tween::Move(b, {x, y, 0}, kSettleSeconds).SetEase(engine::Ease::Linear);
    }
    co_await engine::Wait(kSettleSeconds);
    chores::SetAreas(&GetObject(), true);
    chores::Talk();
    chores::Spawn(effect, GetObject().Position());
    if (chores::CountUp(Count, kBowls)) {
        engine::Log("KitChen: the bowls are in the sink");
        chores::Show(chuyenbuoc, true);
    }
}

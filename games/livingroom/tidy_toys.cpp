/*
 * Sorts draggable items into two tasks and changes the screen when the tasks are done. An item
 * touching the bin is accepted by tag, one touching a place by object name; either way the
 * receiver calls Deliver, kills the item's tweens and finishes in a routine of its own. The bin
 * counts its toys in count, while the places share the static tongsovat. Each finished task calls
 * Chuyenbuoc1::Count once, and the switch acts when the count reaches kTasks.
 */
#include "games/livingroom/tidy_toys.h"

#include "games/chores/chores_steps.h"
#include "platform/audio/audio_player.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(KeoDoChoi)
ENGINE_DEFINE_COMPONENT(ThungDungDo)
ENGINE_DEFINE_COMPONENT(BoxViTriVat)
ENGINE_DEFINE_COMPONENT(Chuyenbuoc1)

int BoxViTriVat::tongsovat = 0;
engine::Handle<Chuyenbuoc1> Chuyenbuoc1::buoc1;

// ---------------------------------------------------------------- KeoDoChoi

void KeoDoChoi::Describe(engine::TypeBuilder<KeoDoChoi>& t) {
    t.Field("hdvat", &KeoDoChoi::hdvat)
        .Field("posStart_x", &KeoDoChoi::posStart_x)
        .Field("posStart_y", &KeoDoChoi::posStart_y)
        .Field("posStart_z", &KeoDoChoi::posStart_z)
        .Field("oderStart", &KeoDoChoi::oderStart)
        .Operation("hienbong", [](KeoDoChoi& k) { k.hienbong(); });
}

// Captures what Home and Released restore. The first child is taken as bong, so the order of
// children in the scene matters; without children the handle stays as it was.
void KeoDoChoi::OnStart() {
    engine::Object& o = GetObject();
    if (o.ChildCount() > 0) bong = o.Child(0);
    const engine::Vec3 p = o.Position();
    posStart_x = p.x, posStart_y = p.y, posStart_z = p.z;
    if (auto* sprite = o.GetComponent<engine::SpriteRenderer>()) oderStart = sprite->SortingOrder();
}

void KeoDoChoi::Pressed() {
    chores::SetAnimator(&GetObject(), false); // the waiting wiggle stops
    chores::PlayGame(0);
    chores::Show(bong, false);
    // Raised while held, and put back to oderStart by Home.
    SetOrder(kHeldOrder);
    chores::Show(hdvat, true);
}

// The glide back starts here, but bong, the sorting order and the animator are restored in Home.
void KeoDoChoi::Released(bool) {
    if (GetObject().DestroyQueued()) return; // held as the room closes
    chores::PlayGame(1);
    GlideHome(StartPosition(), kHomeSeconds, engine::Ease::Linear);
}

// Reverses each change made by Pressed, so a new visual change there needs its counterpart here.
void KeoDoChoi::Home() {
    chores::SetAnimator(&GetObject(), true);
    chores::Show(bong, true);
    SetOrder(oderStart);
    chores::Show(hdvat, false);
}

void KeoDoChoi::hienbong() { chores::Show(bong, true); }

// Ends dragging for good. Home does not restore the item after this, so bong stays hidden until a
// place calls hienbong; a toy in the bin is destroyed instead.
void KeoDoChoi::Deliver() {
    Lock();
    chores::Show(hdvat, false);
}

void KeoDoChoi::SetOrder(int order) {
    if (auto* sprite = GetObject().GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(order);
}

// ---------------------------------------------------------------- ThungDungDo

void ThungDungDo::Describe(engine::TypeBuilder<ThungDungDo>& t) {
    t.Field("taydatDoChoi", &ThungDungDo::taydatDoChoi)
        .Field("effect", &ThungDungDo::effect)
        .Field("targetPos", &ThungDungDo::targetPos)
        .Field("count", &ThungDungDo::count)
        .Field("posStart_x", &ThungDungDo::posStart_x)
        .Field("posStart_y", &ThungDungDo::posStart_y)
        .Field("posStart_z", &ThungDungDo::posStart_z);
}

// The bin must not take toys before batdau has moved it into place.
void ThungDungDo::OnCreate() { SetArea(false); }

void ThungDungDo::OnEnable() {
    // The bin is switched off in the scene until the character brings it.
    if (started) return;
    started = true;
    StartRoutine(batdau());
}

engine::Routine ThungDungDo::batdau() {
    // Read before the entrance tween begins, because this is the point the full bin returns to.
    const engine::Vec3 p = GetObject().Position();
    posStart_x = p.x, posStart_y = p.y, posStart_z = p.z;
    engine::Tween::Move(&GetObject(), kInPlace, kInSeconds).SetEase(engine::Ease::InOutBounce);
    co_await engine::Wait(kInSeconds);
    SetArea(true);
}

// False as well while a toy is being swallowed, since the area is off from the touch until next
// switches it on again.
bool ThungDungDo::ReadyForTouch() const {
    return IsActiveAndEnabled() && !Full() && chores::AreasOn(GetObject());
}

void ThungDungDo::OnContactEnter(engine::ContactArea& other) {
    engine::Object& toyObject = other.GetObject();
    if (toyObject.Tag() != kToyTag) return;
    // A full bin takes no more toys: a fifth would push the count past the
    // one that sends the bin away and finishes the task.
    if (Full()) return;
    auto* toy = toyObject.GetComponent<KeoDoChoi>();
    if (!toy || toy->Delivered()) return;
    chores::Talk();
    // The hint has served its purpose once a toy is in, and later toys find it already off.
    if (taydatDoChoi) taydatDoChoi->SetActive(false);
    // Marks the toy as delivered before any wait, so a repeated contact with it is refused above.
    toy->Deliver();
    SetArea(false);
    if (auto* sprite = toyObject.GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(3);
    // Without a targetPos the toy gathers at the bin's own position.
    const engine::Vec3 gather = targetPos ? targetPos->Position() : GetObject().Position();
    // Tweens still running on the toy, such as a glide home, would pull against the moves started
    // next.
    engine::Tween::Kill(&toyObject);
    engine::Tween::Move(&toyObject, gather, 0.3f).SetEase(engine::Ease::InOutBounce);
    engine::Tween::LocalRotate(&toyObject, 720, 0.3f).SetEase(engine::Ease::Linear);
    StartRoutine(next(engine::Handle<engine::Object>(&toyObject)));
}

// Follows one toy after the touch: 0.3 s to reach the gathering point, then 0.2 s into the bin
// while it shrinks for 0.5 s, so it is destroyed at 0.8 s. The handle is read again after each
// wait because the toy may have gone in the meantime.
engine::Routine ThungDungDo::next(engine::Handle<engine::Object> toy) {
    co_await engine::Wait(0.3f);
    if (engine::Object* t = toy.Get()) {
        engine::Tween::Move(t, GetObject().Position(), 0.2f).SetEase(engine::Ease::InOutBounce);
        engine::Tween::Scale(t, 0.0f, 0.5f).SetEase(engine::Ease::InOutBounce);
    }
    co_await engine::Wait(0.5f);
    if (engine::Object* t = toy.Get()) GetWorld()->Destroy(t);
    const engine::Vec3 bin = GetObject().Position();
    chores::Spawn(effect, {bin.x, bin.y + 0.5f, 0});
    ++count;
    // Toys 1 to 3 open the bin again; the last one leaves the area off while the bin departs.
    if (count < kToys) {
        SetArea(true);
        co_return;
    }
    // The fourth toy: the bin goes back where it came from, and a second
    // later the task is done. Only this increment reports it, so a toy that
    // arrives just before a previous one's check cannot report it twice.
    engine::Tween::Move(&GetObject(), {posStart_x, posStart_y, posStart_z}, kInSeconds).SetEase(engine::Ease::InBounce);
    if (auto* player = GetObject().GetComponent<engine::AudioPlayer>()) player->Play(); // the bin's own sound
    co_await engine::Wait(1);
    if (Chuyenbuoc1* step = Chuyenbuoc1::Live(*GetWorld())) step->Count();
}

void ThungDungDo::SetArea(bool on) { chores::SetAreas(&GetObject(), on); }

// ---------------------------------------------------------------- BoxViTriVat

void BoxViTriVat::Describe(engine::TypeBuilder<BoxViTriVat>& t) {
    t.Field("nameVat", &BoxViTriVat::nameVat).Field("effect", &BoxViTriVat::effect);
}

void BoxViTriVat::OnCreate() {
    // While a place lives, leaving through the loading screen or the home
    // button starts the next visit's count from 0.
    resetHook = ShellServices::AddLoadingReset([] { tongsovat = 0; });
}

// Each place takes back its own hook; a negative resetHook means there is none to remove.
void BoxViTriVat::OnDestroy() {
    if (resetHook >= 0) ShellServices::RemoveLoadingReset(resetHook);
}

void BoxViTriVat::OnStart() {
    // The first child is the place's hint, destroyed when the right thing arrives.
    if (GetObject().ChildCount() > 0) hdcuavat = GetObject().Child(0);
    if (nameVat.empty()) engine::LogWarning("BoxViTriVat " + GetObject().Path() + ": no nameVat; nothing can be put here");
}

// The name must match exactly. An empty nameVat is refused first, since it would otherwise accept
// any unnamed object.
void BoxViTriVat::OnContactEnter(engine::ContactArea& other) {
    if (filled || nameVat.empty() || other.GetObject().Name() != nameVat) return;
    auto* thing = other.GetObject().GetComponent<KeoDoChoi>();
    if (!thing || thing->Delivered()) return;
    // Set at the touch, not when the thing has arrived, so a second contact during the 0.3 s move
    // is refused.
    filled = true;
    thing->Deliver();
    chores::DestroyIfSet(hdcuavat);
    chores::SetAreas(&GetObject(), false);
    engine::Object* t = &other.GetObject();
    engine::Tween::Kill(t);
    engine::Tween::Move(t, GetObject().Position(), 0.3f).SetEase(engine::Ease::InOutBounce);
    StartRoutine(next(engine::Handle<engine::Object>(t)));
}

engine::Routine BoxViTriVat::next(engine::Handle<engine::Object> thing) {
    co_await engine::Wait(0.3f);
    // The thing has settled in its place, so bong, hidden since the press, can show again.
    if (engine::Object* t = thing.Get())
        if (auto* k = t->GetComponent<KeoDoChoi>()) k->hienbong();
    chores::Spawn(effect, GetObject().Position());
    chores::Talk();
    co_await engine::Wait(1);
    // The count rises 1.3 s after the touch and is shared by all places, so whichever place
    // finishes last reports the task. It returns to 0 before the report, ready for the next round.
    if (++tongsovat >= kThings) {
        tongsovat = 0;
        if (Chuyenbuoc1* step = Chuyenbuoc1::Live(*GetWorld())) step->Count();
    }
}

// ---------------------------------------------------------------- Chuyenbuoc1

void Chuyenbuoc1::Describe(engine::TypeBuilder<Chuyenbuoc1>& t) {
    t.Field("bankinh", &Chuyenbuoc1::bankinh)
        .Field("banban", &Chuyenbuoc1::banban)
        .Field("bgdondo", &Chuyenbuoc1::bgdondo)
        .Field("bglaucua", &Chuyenbuoc1::bglaucua)
        .Field("tinhtoan", &Chuyenbuoc1::tinhtoan)
        .Operation("Count", [](Chuyenbuoc1& c) { c.Count(); });
}

void Chuyenbuoc1::OnCreate() { buoc1 = this; }

// A newer switch may have taken over buoc1, so this one clears the handle only if it is still its
// own.
void Chuyenbuoc1::OnDestroy() {
    if (buoc1.Get() == this) buoc1.Reset();
}

Chuyenbuoc1* Chuyenbuoc1::Live(engine::World& world) {
    // The static is a weak handle: a switch of an earlier visit reads as
    // gone. One that is still inactive (never created) is found in the world.
    Chuyenbuoc1* live = buoc1.Get();
    // A switch that belongs to another world or is about to be destroyed is passed over, and the
    // search below looks for a usable one.
    if (live && live->GetWorld() == &world && !live->GetObject().DestroyQueued()) return live;
    for (Chuyenbuoc1* c : world.FindObjectsOfType<Chuyenbuoc1>(true))
        if (!c->GetObject().DestroyQueued()) {
            buoc1 = c;
            return c;
        }
    engine::LogWarning("Chuyenbuoc1: no step switch in the scene; the tidying has nowhere to go on");
    return nullptr;
}

// Reports from the bin and the places arrive in either order. The step changes when tinhtoan
// equals kTasks; counts beyond that, or repeated while switching, do nothing.
void Chuyenbuoc1::Count() {
    ++tinhtoan;
    if (tinhtoan != kTasks || switching) return;
    switching = true;
    // Live may have found a switch that is still inactive, so it is turned on before its routine
    // starts.
    if (!GetObject().ActiveInHierarchy()) GetObject().SetActive(true);
    StartRoutine(chuyen());
}

// The animator plays for 1 s before the tidying scene is swapped for the window scene, and another
// second passes before the switch goes. Removing itself comes last because the routine runs on
// this object.
engine::Routine Chuyenbuoc1::chuyen() {
    chores::SetAnimator(&GetObject(), true);
    co_await engine::Wait(1);
    chores::DestroyIfSet(bankinh);
    chores::DestroyIfSet(banban);
    chores::Show(bgdondo, false);
    chores::Show(bglaucua, true);
    co_await engine::Wait(1);
    GetWorld()->Destroy(&GetObject());
}

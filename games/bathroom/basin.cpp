/*
 * Takes the basin from dry to rinsed with two contact-driven counters. The sponge starts the foam
 * spots bubbling as it passes, while markers of wiped parts report to its dem through the static
 * handle lauchau. The second report enables the tap's KeoVoiRua, sends the tap to the sponge's
 * saved place and destroys the sponge. The rinse then counts the touched spots after a delay and,
 * at the last, shows what follows. Both sides switch a spot's areas off on touch, so the rinse
 * must start after the sponge has finished with the spots.
 */
#include "games/bathroom/basin.h"

#include <string>

#include "games/bathroom/tub.h"
#include "games/chores/chores_steps.h"
#include "games/drawing/drawn_final.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/particle_emitter.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(KeoBotLauChau)
ENGINE_DEFINE_COMPONENT(ponitRuaChau)
ENGINE_DEFINE_COMPONENT(XoaBotChau)

engine::Handle<KeoBotLauChau> KeoBotLauChau::lauchau;

// ---- the basin sponge

void KeoBotLauChau::Describe(engine::TypeBuilder<KeoBotLauChau>& t) {
    t.Field("hd", &KeoBotLauChau::hd)
        .Field("star", &KeoBotLauChau::star)
        .Field("voiRuaChau", &KeoBotLauChau::voiRuaChau)
        .Field("posEffect", &KeoBotLauChau::posEffect)
        .Field("effect", &KeoBotLauChau::effect)
        .Field("count", &KeoBotLauChau::count)
        .Field("posStart_x", &KeoBotLauChau::posStart_x)
        .Field("posStart_y", &KeoBotLauChau::posStart_y)
        .Field("posStart_z", &KeoBotLauChau::posStart_z)
        .Field("parts", &KeoBotLauChau::parts)
        .Operation("dem", [](KeoBotLauChau& k) { k.dem(); });
}

void KeoBotLauChau::OnStart() {
    // Read on the first frame, before a drag can move the sponge: dem later sends the tap to this
    // place, wherever the sponge is by then.
    const engine::Vec3 p = GetObject().Position();
    posStart_x = p.x;
    posStart_y = p.y;
    posStart_z = p.z;
    // A marker that starts while this handle is empty counts nothing.
    lauchau = this;
    StartRoutine(batdau());
}

engine::Routine KeoBotLauChau::batdau() {
    co_await engine::Wait(1);
    chores::Show(hd, true);
    SetArea(true);
}

void KeoBotLauChau::OnUpdate() {
    // No mark is set during the first second, as batdau has not yet switched the area on.
    if (!AreaOn()) return;
    // This test replaces the default Waiting: a part waits until its board's checkClear1 is set,
    // and a part without a board is passed over.
    mark.Follow(*this, GetObject(), parts, nullptr, [](const engine::Object& part) {
        const auto* board = part.GetComponent<DrawnFinal>();
        return board && !board->checkClear1;
    });
}

void KeoBotLauChau::OnDestroy() {
    // A sponge started later has already put itself in the handle and must stay there.
    if (lauchau.Get() == this) lauchau.Reset();
}

void KeoBotLauChau::Pressed() {
    chores::PlayGame(1);
    chores::Show(star, true);
    chores::DestroyIfSet(hd);
}

void KeoBotLauChau::Released(bool) {
    chores::Show(star, false);
    chores::Show(hd, false);
}

void KeoBotLauChau::OnContactEnter(engine::ContactArea& other) {
    engine::Object& spot = other.GetObject();
    if (spot.Tag() != BathTags::BasinSpot) return;
    if (auto* bubbles = spot.GetComponent<engine::ParticleEmitter>()) bubbles->Play();
    // With its area off a spot is started only once. XoaBotChau::OnStart switches the areas on
    // again for the water.
    chores::SetAreas(&spot, false);
}

void KeoBotLauChau::dem() {
    chores::Show(voiRuaChau, true);
    bathroom::Cheer();
    // The first part takes count to 1 of 2 and stops here, with the tap already shown; the second
    // goes on.
    if (!chores::CountUp(count, kParts)) return;
    bathroom::NextStage(bathroom::Stage::Wipe);
    chores::PlayGame(3);
    if (engine::Object* at = posEffect.Get()) chores::Spawn(effect, at->Position());
    if (engine::Object* tap = voiRuaChau.Get()) {
        engine::Tween::Move(tap, {posStart_x, posStart_y, posStart_z}, kTapSeconds).SetEase(engine::Ease::InOutBounce);
        // The tap has been visible since the first part, but its KeoVoiRua is enabled only now, as
        // the move begins rather than when it ends.
        if (auto* rinse = tap->GetComponent<KeoVoiRua>()) rinse->SetEnabled(true);
    }
    // The mark is cleared while its owner still exists. The sponge's OnDestroy then empties
    // lauchau.
    mark.Stop(*this);
    GetWorld()->Destroy(&GetObject());
}

// ---- a wiped part's marker

void ponitRuaChau::Describe(engine::TypeBuilder<ponitRuaChau>&) {}

// Starting is the whole report: a marker counts once, when it is first shown, and not again if
// hidden and reshown.
void ponitRuaChau::OnStart() {
    if (KeoBotLauChau* sponge = KeoBotLauChau::lauchau.Get()) sponge->dem();
}

// ---- the basin's rinse

void XoaBotChau::Describe(engine::TypeBuilder<XoaBotChau>& t) {
    t.Field("posEffect", &XoaBotChau::posEffect)
        .Field("effect", &XoaBotChau::effect)
        .Field("voiruachau", &XoaBotChau::voiruachau)
        .Field("chuyenman", &XoaBotChau::chuyenman)
        .Field("choilausan", &XoaBotChau::choilausan)
        .Field("banchauruamandau", &XoaBotChau::banchauruamandau)
        .Field("botChau", &XoaBotChau::botChau)
        .Field("count", &XoaBotChau::count)
        .Operation("Dem", [](XoaBotChau& x) { x.Dem(); });
}

void XoaBotChau::FindSpots() {
    botChau.clear();
    for (engine::Object* spot : GetWorld()->FindAllWithTag(BathTags::BasinSpot)) botChau.emplace_back(spot);
}

void XoaBotChau::OnStart() {
    FindSpots();
    // With six spots, touches bring count only to 6 and the basin does not finish, hence the
    // warning.
    if (int(botChau.size()) < kSpots)
        engine::LogWarning("XoaBotChau: the basin holds " + std::to_string(botChau.size()) + " foam spots; the tap needs " +
                           std::to_string(kSpots) + " to finish the basin");
    // The sponge left the spots it touched with their areas off; without this the water would not
    // meet them.
    for (const auto& spot : botChau)
        if (engine::Object* s = spot.Get()) chores::SetAreas(s, true);
}

std::vector<engine::Handle<engine::Object>> XoaBotChau::Spots() const {
    // Before the start botChau has not been filled from the world, so the spots are looked up by
    // tag. Afterwards the list keeps its rinsed spots too, and a caller tells them apart with
    // Rinsed.
    if (Started()) return botChau;
    std::vector<engine::Handle<engine::Object>> found;
    for (engine::Object* spot : GetWorld()->FindAllWithTag(BathTags::BasinSpot)) found.emplace_back(spot);
    return found;
}

// True from the moment the water touches the spot, not from its count four seconds later.
bool XoaBotChau::Rinsed(const engine::Object& spot) const {
    for (const auto& r : rinsed)
        if (r.Get() == &spot) return true;
    return false;
}

void XoaBotChau::OnContactEnter(engine::ContactArea& other) {
    engine::Object& spot = other.GetObject();
    if (spot.Tag() != BathTags::BasinSpot) return;
    // A second touch would start a second DemLater and count the same spot twice.
    chores::SetAreas(&spot, false);
    if (auto* bubbles = spot.GetComponent<engine::ParticleEmitter>()) bubbles->StopLooping();
    rinsed.emplace_back(&spot);
    // The count waits on this component, not on the water being shown: a
    // tap let go within the wait still counts the spot.
    StartRoutine(DemLater());
}

// Each spot has a wait of its own and they overlap: spots touched at 0 s and 1 s count at 4 s and
// 5 s.
engine::Routine XoaBotChau::DemLater() {
    co_await engine::Wait(kRinseSeconds);
    Dem();
}

void XoaBotChau::Dem() {
    if (!chores::CountUp(count, kSpots)) return;
    bathroom::NextStage(bathroom::Stage::BasinRinse);
    chores::Talk();
    bathroom::Cheer();
    if (engine::Object* at = posEffect.Get()) chores::Spawn(effect, at->Position());
    chores::DestroyIfSet(banchauruamandau);
    chores::Show(choilausan, true);
    chores::Show(chuyenman, true);
    chores::DestroyIfSet(voiruachau);
}

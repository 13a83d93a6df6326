/*
 * Runs the bath as a chain in which each piece switches on the next. The tapped small sponge flies
 * to the big one and shows it; the big sponge, on starting, enables the cleaner bottle and names
 * itself as the place to pour. Contact steps with the cleaner then foam the sponge, which creates
 * the patches, scrubs them and shows the shower. Scrubbing switches each patch's area off and the
 * shower switches it on again, so the same patches serve both steps. Rinsed patches report back to
 * the shower that touched them, and its count ends the tub.
 */
#include "games/bathroom/tub.h"

#include <string>

#include "games/bathroom/basin.h"
#include "games/chores/chores_steps.h"
#include "platform/audio/audio_player.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(StartLv1)
ENGINE_DEFINE_COMPONENT(BtChaiRuaBonTam)
ENGINE_DEFINE_COMPONENT(BotBien)
ENGINE_DEFINE_COMPONENT(FrefabBot)
ENGINE_DEFINE_COMPONENT(KeoVoiRua)

engine::Handle<KeoVoiRua> KeoVoiRua::voiRua;

// ---- the teddy's sponge

void StartLv1::Describe(engine::TypeBuilder<StartLv1>& t) {
    t.Field("teddy", &StartLv1::teddy)
        .Field("postarGetTeddy", &StartLv1::postarGetTeddy)
        .Field("hdBam", &StartLv1::hdBam)
        .Field("botbienTo", &StartLv1::botbienTo)
        .Field("parrrrr", &StartLv1::parrrrr)
        .Field("posStart_x", &StartLv1::posStart_x)
        .Field("posStart_y", &StartLv1::posStart_y)
        .Operation("NextBuoc", [](StartLv1& s) { s.NextBuoc(); });
}

void StartLv1::OnStart() {
    if (engine::Object* t = teddy.Get()) {
        // Saved before the walk-in tween moves the teddy, because Pressed sends it back to this
        // point.
        posStart_x = t->Position().x;
        posStart_y = t->Position().y;
        if (engine::Object* stop = postarGetTeddy.Get())
            engine::Tween::Move(t, stop->Position(), kTeddyInSeconds).SetEase(engine::Ease::Linear);
    }
    StartRoutine(BamBot());
}

// The sponge takes taps 1.5 s after the start: the waits of 1 s and 0.5 s add up, and the teddy's
// 0.5 s walk-in is over by then.
engine::Routine StartLv1::BamBot() {
    co_await engine::Wait(1);
    chores::CharacterLine(1);
    co_await engine::Wait(0.5f);
    chores::Show(hdBam, true);
    chores::SetAreas(&GetObject(), true);
    Arm();
    toolkit::NextTouch::Tap(*this, GetObject());
    bathroom::TraceStage(bathroom::Stage::Teddy);
}

// Runs once: the press that takes the sponge switches its area off, so a
// second tap before NextBuoc cannot take it out of a holder already gone.
void StartLv1::Pressed() {
    toolkit::NextTouch::Clear(*this);
    bathroom::NextStage(bathroom::Stage::Teddy);
    chores::PlayGame(1);
    chores::Talk();
    if (engine::Object* t = teddy.Get())
        if (auto* voice = t->GetComponent<engine::AudioPlayer>()) voice->Play();
    chores::Show(hdBam, false);
    engine::Object& sponge = GetObject();
    // The sponge moves up to the holder's own parent before the holder is destroyed below, so that
    // it does not hang under an object that is going away. A sponge parented elsewhere keeps its
    // parent.
    if (engine::Object* holder = parrrrr.Get(); holder && sponge.Parent() == holder) sponge.SetParent(holder->Parent());
    chores::DestroyIfSet(parrrrr);
    if (engine::Object* t = teddy.Get())
        engine::Tween::Move(t, {posStart_x, posStart_y, 0}, kTeddyOutSeconds).SetEase(engine::Ease::Linear);
    if (engine::Object* big = botbienTo.Get())
        engine::Tween::Move(&sponge, big->Position(), kSpongeFlySeconds).SetEase(engine::Ease::Linear);
    // The spin takes 0.3 s and the flight 0.5 s, so the sponge has stopped turning before it
    // lands.
    engine::Tween::LocalRotate(&sponge, 720, kSpongeSpinSeconds).SetEase(engine::Ease::Linear);
    StartRoutine(NextLater());
}

// Waits exactly as long as the flight lasts, so the big sponge appears when the small one reaches
// its position. Changing kSpongeFlySeconds moves both together.
engine::Routine StartLv1::NextLater() {
    co_await engine::Wait(kSpongeFlySeconds);
    NextBuoc();
}

void StartLv1::NextBuoc() {
    chores::Show(botbienTo, true);
    bathroom::Cheer(botbienTo.Get());
    chores::DestroyIfSet(teddy);
    GetWorld()->Destroy(&GetObject());
}

// ---- the bath-cleaner bottle

void BtChaiRuaBonTam::Describe(engine::TypeBuilder<BtChaiRuaBonTam>& t) {
    t.Field("hdBam", &BtChaiRuaBonTam::hdBam)
        .Field("tarGetPos", &BtChaiRuaBonTam::tarGetPos)
        .Field("bong", &BtChaiRuaBonTam::bong)
        .Field("hdKeo", &BtChaiRuaBonTam::hdKeo)
        .Field("checkClick", &BtChaiRuaBonTam::checkClick)
        .Field("pourOnto", &BtChaiRuaBonTam::pourOnto)
        .Operation("OnBox", [](BtChaiRuaBonTam& b) { b.OnBox(); });
}

// BotBien::OnStart enables this component, so the one-second wait belongs to the time after the
// big sponge has appeared.
void BtChaiRuaBonTam::OnStart() { StartRoutine(OpenLater()); }

engine::Routine BtChaiRuaBonTam::OpenLater() {
    co_await engine::Wait(1);
    OnBox();
}

void BtChaiRuaBonTam::OnBox() {
    chores::Show(hdBam, true);
    SetArea(true);
    toolkit::NextTouch::Tap(*this, GetObject());
}

// checkClick chooses between two kinds of press. While it is false the press fetches and opens the
// bottle; MoLap sets it about 2 s later, and from then on a press tips the bottle to pour.
void BtChaiRuaBonTam::Pressed() {
    engine::Object& bottle = GetObject();
    if (!checkClick) {
        // The first press brings the bottle over and opens it; with its area
        // off it neither follows the finger nor takes presses meanwhile.
        SetArea(false);
        toolkit::NextTouch::Clear(*this);
        chores::PlayGame(3);
        chores::DestroyIfSet(bong);
        chores::DestroyIfSet(hdBam);
        engine::Tween::Scale(&bottle, {0.6f, 0.6f, 0}, 1).SetEase(engine::Ease::InOutBounce);
        if (engine::Object* to = tarGetPos.Get())
            engine::Tween::Move(&bottle, to->Position(), 0.3f).SetEase(engine::Ease::Linear);
        StartRoutine(MoLap());
        return;
    }
    chores::DestroyIfSet(hdKeo);
    chores::PlayGame(1);
    engine::Tween::LocalRotate(&bottle, kPourAngle, 0.2f).SetEase(engine::Ease::Linear);
}

// The first second lets the one-second scale tween of Pressed run out before the cap opens; the
// next one leaves time for the opening.
engine::Routine BtChaiRuaBonTam::MoLap() {
    co_await engine::Wait(1);
    chores::PlayGame(5);
    chores::SetAnimator(&GetObject(), true); // the cap opens
    co_await engine::Wait(1);
    chores::Show(hdKeo, true);
    // Set before the area goes back on, so the first press that can arrive already counts as
    // pouring and does not start the opening again.
    checkClick = true;
    SetArea(true);
    bathroom::NextStage(bathroom::Stage::Bottle);
    bathroom::Cheer(&GetObject());
    // The tip is the cleaner object found on the bottle, so the mark leads the cleaner, not the
    // bottle's own position, onto the sponge.
    if (engine::Object* onto = pourOnto.Get())
        toolkit::NextTouch::Drag(*this, GetObject(), *onto, {.tip = GetObject().Find(BathTags::Cleaner)});
}

// ---- the big sponge

void BotBien::Describe(engine::TypeBuilder<BotBien>& t) {
    t.Field("bot", &BotBien::bot)
        .Field("hdKeoBot", &BotBien::hdKeoBot)
        .Field("effectNuocTay", &BotBien::effectNuocTay)
        .Field("banbontam", &BotBien::banbontam)
        .Field("GroundBot", &BotBien::GroundBot)
        .Field("nuocRua", &BotBien::nuocRua)
        .Field("effectXog", &BotBien::effectXog)
        .Field("ImgUp", &BotBien::ImgUp)
        .Field("count", &BotBien::count)
        .Field("checkPlay", &BotBien::checkPlay)
        .Field("shower", &BotBien::shower);
}

engine::BoxArea* BotBien::Box() const { return GetObject().GetComponent<engine::BoxArea>(); }

void BotBien::OnStart() {
    if (engine::Object* bottle = nuocRua.Get())
        if (auto* b = bottle->GetComponent<BtChaiRuaBonTam>()) {
            // Set before the bottle is enabled, so MoLap finds the target when it marks the drag.
            // Without it the bottle would still open, but no drag would be marked.
            b->pourOnto = &GetObject();
            b->SetEnabled(true);
        }
}

// The mark runs only between Foamed, which fills patches and sets checkPlay, and the last scrub,
// which sets scrubDone.
void BotBien::OnUpdate() {
    if (checkPlay && !scrubDone) mark.Follow(*this, GetObject(), patches);
}

void BotBien::OnContactEnter(engine::ContactArea& other) {
    engine::Object& o = other.GetObject();
    if (o.Name() == BathTags::Cleaner) {
        chores::SetAnimator(&GetObject(), true);
        chores::Show(effectNuocTay, true);
    } else if (o.Tag() == BathTags::Patch) {
        Scrub(o);
    }
}

void BotBien::OnContactExit(engine::ContactArea& other) {
    if (other.GetObject().Name() == BathTags::Cleaner) chores::Show(effectNuocTay, false);
}

// Adds one for each contact step with the cleaner. The count is not reset when the cleaner leaves,
// so separate pours add up: 90 steps, a pause and 50 more make 140 and foam the sponge. The
// equality tests let each threshold act once, and checkPlay, set in Foamed, ends the counting.
void BotBien::OnContactStay(engine::ContactArea& other) {
    engine::Object& o = other.GetObject();
    if (o.Name() != BathTags::Cleaner || checkPlay) return;
    ++count;
    if (count == kFoamSteps) chores::Show(bot, true);
    if (count == kFoamedSteps) Foamed(o);
}

// Turns the sponge from something poured on into a tool. The patches are collected before
// checkPlay is set, because the mark and the scrub count both work from that list.
void BotBien::Foamed(engine::Object& cleaner) {
    engine::Object& sponge = GetObject();
    if (engine::BoxArea* box = Box()) box->offset = {0, 0};
    chores::Talk();
    bathroom::Cheer();
    if (auto* r = sponge.GetComponent<engine::SpriteRenderer>()) r->SetSprite(ImgUp);
    chores::DestroyIfSet(bot);
    chores::Spawn(effectXog, sponge.Position());
    patches.clear();
    if (GroundBot) {
        const engine::Vec3 at = banbontam ? banbontam->Position() : sponge.Position();
        if (engine::Object* set = GetWorld()->Instantiate(*GroundBot, at)) {
            // The copy's root and its direct children are looked at, nothing deeper: an untagged
            // root with eight tagged children gives eight patches, while a patch nested one level
            // further down is not counted.
            if (set->Tag() == BathTags::Patch) patches.emplace_back(set);
            for (const auto& child : set->Children())
                if (child->Tag() == BathTags::Patch) patches.emplace_back(child.get());
        }
    }
    // The two counts have different goals: scrubbing ends at patches.size(), rinsing at kPatches.
    // With 6 patches the sponge would finish and show the shower, but the shower's count would
    // stay at 6 of 8. Change the template and kPatches together.
    if (int(patches.size()) < KeoVoiRua::kPatches)
        engine::LogWarning("BotBien: the foam set holds " + std::to_string(patches.size()) + " patches; the shower needs " +
                           std::to_string(KeoVoiRua::kPatches) + " to finish the tub");
    GetWorld()->Destroy(&cleaner);
    // The splash goes with the cleaner: it does not wait for the contact's end.
    chores::Show(effectNuocTay, false);
    if (engine::Object* bottle = nuocRua.Get())
        if (auto* b = bottle->GetComponent<BtChaiRuaBonTam>()) toolkit::NextTouch::Clear(*b);
    chores::Show(hdKeoBot, true);
    // Opens the sponge to presses, starts the mark in OnUpdate and stops the step count in
    // OnContactStay.
    checkPlay = true;
    bathroom::NextStage(bathroom::Stage::Foam);
}

// The patch's area goes off first, so passing over it again does not count it twice. It stays off
// until KeoVoiRua::bathd switches it on for rinsing.
void BotBien::Scrub(engine::Object& patch) {
    chores::SetAreas(&patch, false);
    if (auto* voice = GetObject().GetComponent<engine::AudioPlayer>()) {
        voice->SetEnabled(true);
        voice->Play();
    }
    if (auto* bubbles = patch.GetComponent<engine::ParticleEmitter>()) bubbles->Play();
    if (scrubDone) return;
    // Only patches from the GroundBot copy count. Another object with the same tag still bubbles
    // and sounds, but does not bring the end nearer.
    for (const auto& p : patches)
        if (p.Get() == &patch) ++scrubbed;
    // The empty check matters: with no patches, 0 < 0 is false, and the first stray contact would
    // finish the scrubbing.
    if (patches.empty() || scrubbed < int(patches.size())) return;
    // Every patch is scrubbed: the sponge is put away and the shower comes.
    scrubDone = true;
    // OnUpdate stops following once scrubDone is true, so the mark has to be ended here.
    mark.Stop(*this);
    bathroom::NextStage(bathroom::Stage::Scrub);
    chores::Talk();
    bathroom::Cheer();
    chores::Spawn(effectXog, patch.Position());
    chores::Show(shower, true);
    GetObject().SetActive(false);
}

void BotBien::OnPointerDown(const engine::PointerEvent& e) {
    if (checkPlay) ChoresTool::OnPointerDown(e);
}

// While held, the area shrinks from 1.37 by 0.78 to 0.5 by 0.5, so a patch is met by a smaller
// part of the sponge. Released restores the box; the turn and the half scale stay.
void BotBien::Pressed() {
    engine::Object& sponge = GetObject();
    chores::PlayGame(1);
    if (engine::BoxArea* box = Box()) box->size = kHeldBox;
    chores::DestroyIfSet(hdKeoBot);
    engine::Tween::LocalRotate(&sponge, -90, 0.2f).SetEase(engine::Ease::Linear);
    sponge.SetLocalScale({0.5f, 0.5f, 0});
    chores::SetAnimator(&sponge, false);
}

void BotBien::Released(bool) {
    chores::SetAnimator(&GetObject(), false);
    if (engine::BoxArea* box = Box()) box->size = kRestBox;
}

// ---- a foam patch of the tub

void FrefabBot::Describe(engine::TypeBuilder<FrefabBot>& t) { t.Operation("send", [](FrefabBot& f) { f.send(); }); }

void FrefabBot::OnContactEnter(engine::ContactArea& other) {
    if (other.GetObject().Name() != BathTags::Rinse) return;
    // Counted once: a second touch of the water within the wait finds the
    // area off (two delayed counts could otherwise land in one frame).
    chores::SetAreas(&GetObject(), false);
    if (auto* bubbles = GetObject().GetComponent<engine::ParticleEmitter>()) bubbles->StopLooping();
    // Kept now because voiRua may name another shower by the time the wait is over.
    rinsedBy = KeoVoiRua::voiRua;
    rinsed = true;
    StartRoutine(SendLater());
}

engine::Routine FrefabBot::SendLater() {
    co_await engine::Wait(kRinseSeconds);
    send();
}

// The queued check makes a repeated call harmless, so a patch is counted once even if the
// operation and the delayed call both arrive. A patch that water has touched reports only to
// rinsedBy, even when that is empty by now; one sent without rinsing reports to the current
// voiRua.
void FrefabBot::send() {
    if (GetObject().DestroyQueued()) return;
    GetWorld()->Destroy(&GetObject());
    if (KeoVoiRua* shower = rinsed ? rinsedBy.Get() : KeoVoiRua::voiRua.Get()) shower->dem();
}

// ---- the rinsing shower (and the basin's tap)

namespace {
// The basin's tap carries the basin's rinse on its water; the tub's shower does not.
bool XoaBotChauOn(const engine::Handle<engine::Object>& water) {
    return water && water->GetComponent<XoaBotChau>() != nullptr;
}
} // namespace

void KeoVoiRua::Describe(engine::TypeBuilder<KeoVoiRua>& t) {
    t.Field("nuoc", &KeoVoiRua::nuoc)
        .Field("vatxoa", &KeoVoiRua::vatxoa)
        .Field("hdrua", &KeoVoiRua::hdrua)
        .Field("ChuyenMan_", &KeoVoiRua::ChuyenMan_)
        .Field("posIns", &KeoVoiRua::posIns)
        .Field("effect", &KeoVoiRua::effect)
        .Field("bot", &KeoVoiRua::bot)
        .Field("count", &KeoVoiRua::count)
        .Operation("dem", [](KeoVoiRua& k) { k.dem(); });
}

// The shower enabled last takes voiRua over. A start routine left from an earlier enabling is
// stopped, so that two do not run side by side.
void KeoVoiRua::OnEnable() {
    voiRua = this;
    if (starting) StopRoutine(starting);
    starting = StartRoutine(bathd());
}

engine::Routine KeoVoiRua::bathd() {
    co_await engine::Wait(kStartDelay);
    SetArea(true);
    chores::Show(hdrua, true);
    co_await engine::Wait(kFindDelay);
    // Cleared because enabling the shower again runs this search again, and the old entries would
    // otherwise be listed twice.
    bot.clear();
    for (engine::Object* patch : GetWorld()->FindAllWithTag(BathTags::Patch)) {
        bot.emplace_back(patch);
        // Scrub left these areas off; without this the rinsing water would not touch the patches.
        // The sponge has been put away by now, so it does not scrub them again.
        chores::SetAreas(patch, true);
    }
}

// Nothing is marked until bathd has switched the area on. A tap whose water carries XoaBotChau
// leads to the basin's spots not yet rinsed; otherwise the mark follows the patches found by
// bathd.
void KeoVoiRua::OnUpdate() {
    if (finished || !AreaOn()) return;
    engine::Object* tip = vatxoa.Get();
    if (XoaBotChau* basin = tip ? tip->GetComponent<XoaBotChau>() : nullptr)
        mark.Follow(*this, GetObject(), basin->Spots(), tip,
                    [basin](const engine::Object& spot) { return !basin->Rinsed(spot); });
    else
        mark.Follow(*this, GetObject(), bot, tip);
}

// Emptied only if it still names this shower, since one enabled later may have taken it over.
void KeoVoiRua::OnDestroy() {
    if (voiRua.Get() == this) voiRua.Reset();
}

// The water objects show only while the tool is held, so letting go also ends the rinsing contact.
void KeoVoiRua::Pressed() {
    chores::Show(hdrua, false);
    chores::PlayGame(1);
    chores::Show(nuoc, true);
    chores::Show(vatxoa, true);
}

void KeoVoiRua::Released(bool) {
    chores::Show(nuoc, false);
    chores::Show(vatxoa, false);
}

// With kPatches at 8, the first seven calls only count and the eighth goes on to finish. finished
// then turns away late patches during the time until the object is gone.
void KeoVoiRua::dem() {
    // A patch that was rinsed before the last one but counts after it finds
    // the shower finished (and, once it is gone, no shower at all).
    if (finished || !chores::CountUp(count, kPatches)) return;
    finished = true;
    mark.Stop(*this);
    // The basin's tap shares this class but must not report the tub's rinse stage.
    if (!XoaBotChauOn(vatxoa)) bathroom::NextStage(bathroom::Stage::Rinse);
    if (engine::Object* at = posIns.Get()) chores::Spawn(effect, at->Position());
    bathroom::Cheer();
    chores::Show(ChuyenMan_, true);
    GetWorld()->Destroy(&GetObject());
}

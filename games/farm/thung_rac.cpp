/*
 * Drives the rubbish bin through its states None, Open and Close. The bin slides in, a press opens
 * it, pieces are put in until PiecesNeeded is reached, and one more press shuts it and reports to
 * the farm. Two contact areas take turns: the bin's own box takes presses while it waits to be
 * opened or shut, and boxPutin is on while pieces go in.
 */
#include "games/farm/thung_rac.h"

#include "games/farm/animator_access.h"
#include "games/farm/effect_helper.h"
#include "games/farm/farm_manager.h"
#include "games/farm/item_drag.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

ENGINE_ENUM_NAMES(com::wrenlet::mirel::farm::State,
    {com::wrenlet::mirel::farm::State::None, "None"},
    {com::wrenlet::mirel::farm::State::Open, "Open"},
    {com::wrenlet::mirel::farm::State::Close, "Close"})

namespace com::wrenlet::mirel::farm {

namespace {
constexpr int kHeartOrder = 5;
constexpr float kPuffSeconds = 1;
} // namespace

ENGINE_DEFINE_COMPONENT(ThungRac)
void ThungRac::Describe(engine::TypeBuilder<ThungRac>& t) {
    t.Field("moveFrom", &ThungRac::moveFrom)
        .Field("moveTo", &ThungRac::moveTo)
        .Field("effectPB", &ThungRac::effectPB)
        .Field("handEffect", &ThungRac::handEffect)
        .Field("handEffectPutin", &ThungRac::handEffectPutin)
        .Field("boxPutin", &ThungRac::boxPutin)
        .Field("racList", &ThungRac::racList)
        .Field("racInList", &ThungRac::racInList)
        .Field("hands", &ThungRac::hands)
        .Field("animator", &ThungRac::animator)
        .Operation("Actived", [](ThungRac& b) { b.Actived(); })
        .Operation("Hiden", [](ThungRac& b) { b.Hiden(); })
        .Operation("Press", [](ThungRac& b) { b.Press(); });
}

engine::ContactArea* ThungRac::OwnBox() const { return GetObject().GetComponent<engine::BoxArea>(); }

// An empty racList falls back to kDefaultPieces; otherwise the empty entries of the list count
// too.
int ThungRac::PiecesNeeded() const { return racList.empty() ? kDefaultPieces : int(racList.size()); }

void ThungRac::OnEnable() {
    // oneTime is set in OnStart, so only an enabling before that slides the bin in by itself;
    // later ones need a call to Actived.
    if (!oneTime) Actived();
}

void ThungRac::OnStart() {
    startPosition = GetObject().Position();
    oneTime = true;
}

void ThungRac::Actived() {
    // Ends a slide still under way, so that two moves do not pull the bin to different places.
    engine::Tween::Kill(&GetObject());
    engine::Tween::Move(&GetObject(), moveTo, 0.5f).OnComplete(engine::WeakCall(this, [](ThungRac& self) {
        // A press during the slide may already have opened the bin; then the hint and the own box
        // must stay off.
        if (self._state != State::None) return;
        if (self.handEffect) self.handEffect->SetActive(true);
        if (auto* box = self.OwnBox()) box->SetEnabled(true);
    }));
}

void ThungRac::Deactived() { engine::Tween::Move(&GetObject(), startPosition, 0.5f); }

void ThungRac::Press() {
    switch (_state) {
    case State::None: Open(); break;
    case State::Open:
        // While pieces are still missing, a press on the open bin does nothing.
        if (hasPickUpAll) Close();
        break;
    case State::Close: break;
    }
}

void ThungRac::Open() {
    _state = State::Open;
    AnimatorAccess::SetBool(animator.Get(), "Open", true);
    if (handEffect) handEffect->SetActive(false);
    ActiveBox();
    EffectHelper::Hearts(GetObject().Position(), kHeartOrder);
    nextHand();
}

void ThungRac::ActiveBox() {
    engine::Log("ActiveBox");
    for (auto& piece : racList)
        if (piece) {
            if (auto* box = piece->GetComponent<engine::ContactArea>()) box->SetEnabled(true);
            // A piece pressed before now only shook; from now on it can be taken.
            if (auto* drag = piece->GetComponent<ItemDrag>()) drag->SetEnabled(true);
        }
    // The areas change over: an open bin takes pieces, not presses, until DoneEffect switches them
    // back.
    if (auto* box = OwnBox()) box->SetEnabled(false);
    if (boxPutin) boxPutin->SetEnabled(true);
}

void ThungRac::nextHand() {
    // Hints are taken out of the list one by one, each in the place of the
    // one before (one hint at a time); once it is used up there are no more
    // hints, and nothing else changes. With every piece in there is nothing
    // left to drop: the hint goes, and the bin itself is the next to tap.
    if (countDone >= PiecesNeeded()) {
        if (handActived) handActived->SetActive(false);
        return;
    }
    while (!hands.empty()) {
        engine::Handle<engine::Object> hand = hands.front();
        hands.erase(hands.begin());
        // Entries whose object is missing are dropped, and the search goes on with the next one.
        if (!hand) continue;
        // The hint before goes off first, unless the list names the same object twice in a row.
        if (handActived && handActived != hand) handActived->SetActive(false);
        handActived = hand;
        hand->SetActive(true);
        return;
    }
}

void ThungRac::ActiveHand(bool hasActive) {
    if (handEffectPutin) handEffectPutin->SetActive(hasActive);
}

// Counts a piece that went in: shows a puff with its picture, raises the fill level and, with the
// last piece, starts DoneEffect.
void ThungRac::PutInAnimation(const SpriteRef& dirtySprite) {
    if (effectPB) {
        engine::Object* puff = GetWorld()->Instantiate(*effectPB, &GetObject());
        puff->SetActive(true);
        if (engine::Object* child = puff->Child(0)) SpriteAccess::Set(child, dirtySprite);
        GetWorld()->Destroy(puff, kPuffSeconds);
    }
    countDone += 1;
    // The 1st piece gives -1 and shows nothing, the 2nd gives 0, the 4th gives 2; from the 5th on
    // the level stays as it is.
    const int level = countDone - 2; // the fill levels come with the 2nd, 3rd and 4th piece
    if (level >= 0 && level < 3 && size_t(level) < racInList.size() && racInList[level]) racInList[level]->SetActive(true);
    // The count may go past the number needed; doneStarted keeps DoneEffect from running twice.
    if (countDone >= PiecesNeeded() && !doneStarted) {
        doneStarted = true;
        StartRoutine(DoneEffect());
    }
}

engine::Routine ThungRac::DoneEffect() {
    // As long as a puff lives, so the last one has played out before the hint to shut the bin
    // appears.
    co_await engine::Wait(1);
    if (handEffect) handEffect->SetActive(true);
    // Only now does Press accept the closing tap; the own box is switched on again below so that
    // the tap can arrive.
    hasPickUpAll = true;
    if (boxPutin) boxPutin->SetEnabled(false);
    if (auto* box = OwnBox()) box->SetEnabled(true);
}

void ThungRac::Close() {
    // Set first: in this state Press does nothing, so FinishStep is started once.
    _state = State::Close;
    AnimatorAccess::SetBool(animator.Get(), "Open", false);
    if (auto* box = OwnBox()) box->SetEnabled(false);
    if (handEffect) handEffect->SetActive(false);
    // Shut, it takes nothing more: no hint stays over it.
    if (handActived) handActived->SetActive(false);
    if (handEffectPutin) handEffectPutin->SetActive(false);
    StartRoutine(FinishStep());
}

engine::Routine ThungRac::FinishStep() {
    co_await engine::Wait(0.1f);
    // Looked up after the wait, since the farm may be gone by then.
    if (FarmManager* farm = FarmManager::Instance()) farm->CheckDonRac();
}

void ThungRac::Hiden() {
    if (boxPutin) boxPutin->SetEnabled(false);
    // The callback holds a handle instead of the bin itself and tests it, because the object may
    // be destroyed before the slide ends. It is switched off only at the end, so the slide out
    // stays visible.
    engine::Handle<engine::Object> obj(&GetObject());
    engine::Tween::Move(&GetObject(), moveFrom, 0.5f).SetEase(engine::Ease::OutSine).OnComplete([obj] {
        if (obj) obj->SetActive(false);
    });
}

} // namespace com::wrenlet::mirel::farm

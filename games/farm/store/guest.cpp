/*
 * Plays one customer's visit, from walking in to leaving. MoveTo walks the guest to its place,
 * ActivedBuy shows the order and, after a delay, asks the shop for the goods and opens the guest
 * to taps. Press starts PayItemIE, which carries out the payment, picks the reaction and ends in
 * MoveOut. The flags paying and leaving only ever go up, so each stage happens once. The shop is
 * fetched again at each use and may be absent, in which case its part is skipped.
 */
#include "games/farm/store/guest.h"

#include "games/farm/farm_sound.h"
#include "games/farm/skeleton_access.h"
#include "games/farm/store/item_buy.h"
#include "games/farm/store/spine_helper.h"
#include "games/farm/store/store_codecs.h"
#include "games/farm/store/store_manager.h"
#include "games/farm/store/text_box_canvas.h"
#include "platform/audio/audio_player.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::farm {

// Shared by all guests: how many have shown the hint hand so far. Nothing here lowers it.
int Guest::NumberShowHand = 0;

namespace {
constexpr int kCoinSound = 12;
constexpr int kGoodsSound = 13;
constexpr int kNothingSound = 14;
constexpr int kHintedCustomers = 2;
constexpr float kCoinRise = 0.7f;
constexpr float kGoodsRise = 0.8f;
constexpr float kFlightSeconds = 1;
// Less than the flight time, so the coin is heard 0.4 s before it arrives.
constexpr float kCoinSoundDelay = 0.6f;
// Counted from the start of the flight; the coin or goods are hidden after 1 s and removed 4 s
// later.
constexpr float kLeftoversGone = 5;
} // namespace

ENGINE_DEFINE_COMPONENT(Guest)
void Guest::Describe(engine::TypeBuilder<Guest>& t) {
    t.Field("skeletonAnimation", &Guest::skeletonAnimation)
        .Field("textBox", &Guest::textBox)
        .Field("colliderActived", &Guest::colliderActived)
        .Field("handEffect", &Guest::handEffect)
        .Field("emoji", &Guest::emoji)
        .Field("moveFrom", &Guest::moveFrom)
        .Field("guestAnimation", &Guest::guestAnimation)
        .Field("audioSource", &Guest::audioSource)
        .Field("successClip", &Guest::successClip)
        .Operation("Press", [](Guest& g) { g.Press(); });
}

void Guest::OnStart() { EnsureInit(); }

// Draws a random order unless Init has already fixed one. Both OnStart and MoveTo call it, so
// whichever comes first decides and the other changes nothing.
void Guest::EnsureInit() {
    if (inited) return;
    const int index = engine::Rng().Range(0, kWantedKinds);
    // The upper bound is exclusive, hence the + 1: with a kMaxWanted of 3 the result is 1, 2 or 3.
    const int wanted = engine::Rng().Range(1, kMaxWanted + 1);
    Init(index, wanted);
}

// Call it before OnStart or MoveTo to choose the order yourself; setting inited stops the random
// draw.
void Guest::Init(int index, int wanted) {
    inited = true;
    indexSeed = index;
    sll = wanted;
    if (StoreManager* shop = StoreManager::Instance()) sprite = shop->GetIconFarmItem(index);
}

// Looked up through SpineHelper on first need and then kept. It may still be null when the
// skeleton has not arrived.
engine::Object* Guest::Skeleton() {
    if (!skeletonAnimation)
        if (auto* helper = GetObject().GetComponentInChildren<SpineHelper>(true)) skeletonAnimation = helper->Skeleton();
    return skeletonAnimation.Get();
}

void Guest::SetSpineAmimation(engine::Object* skeleton) {
    skeletonAnimation = skeleton;
    // What was asked for before the skeleton came plays now.
    if (!currentAnimation.empty()) SkeletonAccess::Play(skeleton, currentAnimation, currentLoop);
}

// The request is stored before it is played, so that SetSpineAmimation can repeat it if no
// skeleton is there yet.
void Guest::PlayAnimation(const std::string& name, bool loop) {
    currentAnimation = name;
    currentLoop = loop;
    SkeletonAccess::Play(Skeleton(), name, loop);
}

void Guest::MoveTo(engine::Vec3 to) {
    // The order must exist before the walk ends, since ActivedBuy shows its picture and amount on
    // arrival.
    EnsureInit();
    tagetPosition = to;
    PlayAnimation(guestAnimation.walk.name, true);
    engine::Tween::Move(&GetObject(), to, kWalkSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(engine::WeakCall(this, [](Guest& self) {
            self.ActivedBuy();
            self.PlayAnimation(self.guestAnimation.idle.name, true);
        }));
}

void Guest::ActivedBuy() {
    if (textBox) textBox->Show(sprite, sll);
    StartRoutine(ActivedBuyIE(kOrderDelay));
}

engine::Routine Guest::ActivedBuyIE(float delay) {
    co_await engine::Wait(delay);
    if (StoreManager* shop = StoreManager::Instance()) shop->CreateItemBuy(*this);
    if (colliderActived) colliderActived->SetEnabled(true);
    // Press can also be run as an operation during the delay; a guest already paying or leaving
    // gets no hint and no guide.
    if (paying || leaving) co_return;
    // The first two customers' hint comes when they can be tapped, not before.
    if (NumberShowHand < kHintedCustomers) {
        NumberShowHand += 1;
        if (handEffect) handEffect->SetActive(true);
    }
    // Every waiting customer is one to tap, not only the first two with a hint.
    toolkit::NextTouch::Tap(*this, GetObject());
}

void Guest::SetItemBuy(ItemBuy* item) { itemBuy = item; }

void Guest::Press() {
    if (paying || leaving) return;
    // Raised before anything else, so a second tap cannot start a second payment.
    paying = true;
    toolkit::NextTouch::Clear(*this);
    if (colliderActived) colliderActived->SetEnabled(false);
    // The callbacks below hold this handle and not the guest, so they do nothing once the bubble
    // is gone.
    engine::Handle<TextBoxCanvas> bubble = textBox;
    engine::Tween::Kill(&GetObject(), true);
    engine::Tween::PunchScale(&GetObject(), {0.1f, 0.1f, 0.1f}, {.seconds = 0.3f, .vibrato = 1})
        .SetEase(engine::Ease::OutSine)
        .OnComplete([bubble] {
            if (bubble) bubble->Hiden();
        });
    if (textBox) {
        engine::Tween::PunchScale(&textBox->GetObject(), {0.1f, 0.1f, 0.1f}, {.seconds = 0.3f, .vibrato = 1})
            .SetEase(engine::Ease::OutSine)
            .SetDelay(0.5f)
            .OnComplete([bubble] {
                if (bubble) bubble->Hiden();
            });
    }
    StartRoutine(PayItemIE());
    if (handEffect) handEffect->SetActive(false);
}

// Without a coin prefab in the shop there is neither coin nor sound. Without a target the coin
// stays above the guest until it is removed.
void Guest::ShowCoin() {
    StoreManager* shop = StoreManager::Instance();
    if (!shop || !shop->coinFx) return;
    engine::Object* coin = GetWorld()->Instantiate(*shop->coinFx, GetObject().Position() + engine::Vec3(0, kCoinRise, 0));
    coin->SetActive(true);
    StartRoutine(CoinSoundLater());
    if (shop->coinTarget) {
        engine::Handle<engine::Object> c(coin);
        engine::Tween::Move(coin, shop->coinTarget->Position(), kFlightSeconds)
            .SetEase(engine::Ease::OutSine)
            .OnComplete([c] {
                if (c) c->SetActive(false);
            });
    }
    GetWorld()->Destroy(coin, kLeftoversGone);
}

engine::Routine Guest::CoinSoundLater() {
    co_await engine::Wait(kCoinSoundDelay);
    PlaySound();
}

// Starts the goods flying to the guest and returns at once with the amount they held, or 0 without
// an order. The shop's slot is freed at take-off, while itemBuy is cleared only on landing.
int Guest::GetItemBuyAnim() {
    ItemBuy* order = itemBuy.Get();
    if (!order) return 0;
    if (StoreManager* shop = StoreManager::Instance()) shop->FreeSlot(order);
    // Read now because the caller needs the amount after the goods have been hidden.
    const int sold = order->Sll();
    engine::Handle<Guest> self(this);
    engine::Handle<engine::Object> orderObj(&order->GetObject());
    // Finishes a tween still running on the goods, so that it does not compete with the flight.
    engine::Tween::Kill(orderObj.Get(), true);
    engine::Tween::Move(orderObj.Get(), GetObject().Position() + engine::Vec3(0, kGoodsRise, 0), kFlightSeconds)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self, orderObj] {
            if (orderObj) orderObj->SetActive(false);
            if (self) self->itemBuy = nullptr;
        });
    GetWorld()->Destroy(orderObj.Get(), kLeftoversGone);
    return sold;
}

// Three endings, timed from the start: sold out, the guest turns to leave after 1 s; partly
// served, after 3.1 s; fully served, after 4.1 s plus two plays of the success animation. With a
// success time of 1.5 s the last makes 7.1 s.
engine::Routine Guest::PayItemIE() {
    if (itemBuy) {
        ShowCoin();
        co_await engine::Wait(0.1f);
        const int sold = GetItemBuyAnim();
        FarmSound::PlaySoundUI(kGoodsSound);
        co_await engine::Wait(2);
        // Reported for a partial sale too, with the amount handed over and not the amount wanted.
        if (StoreManager* shop = StoreManager::Instance()) shop->UpdateData(indexSeed, sold);
        if (sold >= sll) {
            engine::Log("Sll feedback" + std::to_string(sold));
            PlayAnimation(guestAnimation.success.name, true);
            PlaySound(successClip);
            float successTime = guestAnimation.success.time;
            // A time of 0 or less in the scene data means: take the length from the skeleton. If
            // that is 0 as well, the wait below is empty.
            if (successTime <= 0) successTime = SkeletonAccess::Duration(Skeleton(), guestAnimation.success.name);
            co_await engine::Wait(2 * successTime);
            PlayAnimation(guestAnimation.idle.name, true);
            co_await engine::Wait(2);
            MoveOut(1);
        } else {
            // Served only part of the order: pays for what it got, and is
            // not pleased.
            co_await engine::Wait(1);
            MoveOut(0);
        }
    } else {
        // Sold out: nothing to take, nothing to pay.
        FarmSound::PlaySoundUI(kNothingSound);
        co_await engine::Wait(1);
        MoveOut(0);
    }
    co_await engine::Wait(1.2f);
    // Comes 1.2 s after the guest turns to leave, not on its arrival home.
    if (StoreManager* shop = StoreManager::Instance()) shop->FreeGuest(this);
}

// A rate of 1 plays the win animation, any other value the lose animation. The leaving guard
// matters because a second call would mirror the guest back and restart its walk.
void Guest::MoveOut(int rate) {
    if (leaving) return;
    leaving = true;
    engine::Object& obj = GetObject();
    const engine::Vec3 s = obj.LocalScale();
    // Negating x mirrors the guest for the way back: an x of 1 becomes -1.
    obj.SetLocalScale({-s.x, 1, 1});
    PlayAnimation(rate == 1 ? guestAnimation.win.name : guestAnimation.lose.name, true);
    engine::Tween::Move(&obj, moveFrom, kLeaveSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(engine::WeakCall(&obj, [](engine::Object& guest) { guest.SetActive(false); }));
    // Gone for good a while after it left, whether or not it got home.
    GetWorld()->Destroy(&obj, kGoneAfterSeconds);
}

void Guest::PlaySound() { FarmSound::PlaySoundUI(kCoinSound); }

// Plays a clip on the guest's own audio source, unlike the coin sound above; without a source or a
// clip name it stays silent.
void Guest::PlaySound(const std::string& clip) {
    if (!audioSource || clip.empty()) return;
    audioSource->clip = clip;
    audioSource->Play();
}

} // namespace com::wrenlet::mirel::farm

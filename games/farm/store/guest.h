#pragma once
// Guest: a customer of the shop. It walks to a queue place, shows what it
// wants in a bubble, and a second later its order is set out on the
// counter. Tapped, it pays: the goods fly to it, a coin flies to the
// counter, and it walks off happy when it got everything it asked for and
// sad otherwise; it is gone 10 s after it started to leave.
//
// The skeleton comes from the SpineHelper below it. Whatever animation was
// asked for before the skeleton arrived is played once it does, so a
// customer created inactive still walks, waits and leaves animated.
#include <string>

#include "games/farm/sprite_access.h"
#include "games/farm/store/store_records.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class AudioPlayer;
class ContactArea;
} // namespace engine

namespace com::wrenlet::mirel::farm {

class ItemBuy;
class TextBoxCanvas;

class Guest : public engine::Component {
    ENGINE_COMPONENT(Guest, engine::Component)
public:
    static constexpr float kWalkSeconds = 2.5f;
    static constexpr float kLeaveSeconds = 1.5f;
    static constexpr float kGoneAfterSeconds = 10;
    static constexpr float kOrderDelay = 1;
    static constexpr int kWantedKinds = 10; // produce 0..9
    static constexpr int kMaxWanted = 3;
    // Customers of this run that showed the tap hint (the first two do).
    static int NumberShowHand;

    engine::Handle<engine::Object> skeletonAnimation; // set by SpineHelper
    engine::Handle<TextBoxCanvas> textBox;
    engine::Handle<engine::ContactArea> colliderActived;
    engine::Handle<engine::Object> handEffect;
    engine::Handle<engine::Object> emoji; // held; not used
    engine::Vec3 moveFrom;                // the exit place (world)
    GroupAmiation guestAnimation;
    engine::Handle<engine::AudioPlayer> audioSource;
    std::string successClip;
    engine::Vec3 tagetPosition;

    int IndexSeed() const { return indexSeed; }
    int Sll() const { return sll; }
    const SpriteRef& Sprite() const { return sprite; }
    ItemBuy* GetItemBuy() const { return itemBuy.Get(); }
    bool Leaving() const { return leaving; }
    bool Paying() const { return paying; }

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent&) override { Press(); }

    void Init(int index, int wanted);
    void MoveTo(engine::Vec3 to);
    void ActivedBuy();
    void SetItemBuy(ItemBuy* item);
    void Press();
    void ShowCoin();
    // Takes the order back from the counter; the quantity sold.
    int GetItemBuyAnim();
    // 1: happy ("win"), 0: sad ("lose").
    void MoveOut(int rate);
    void PlayAnimation(const std::string& name, bool loop);
    void PlaySound();
    void PlaySound(const std::string& clip);
    void SetSpineAmimation(engine::Object* skeleton);
    engine::Object* Skeleton();

private:
    engine::Routine ActivedBuyIE(float delay);
    engine::Routine PayItemIE();
    engine::Routine CoinSoundLater();
    void EnsureInit();

    int indexSeed = 0;
    int sll = 0;
    SpriteRef sprite;
    engine::Handle<ItemBuy> itemBuy;
    bool inited = false;
    bool paying = false;
    bool leaving = false;
    std::string currentAnimation;
    bool currentLoop = false;
};

} // namespace com::wrenlet::mirel::farm

#pragma once
// BoyHeroRepair: the hero-repair mode. The problems come one at a time in
// the order of repairItems: the asking character's bubble shows the
// problem's picture and the problem becomes tappable; a tap makes the hero
// use his skill on it, the repair effect shows, the problem answers (the
// fire goes out, the hole closes, the cat comes down from the tree...) and
// 3 s later the next one is offered. After the last, both characters cheer
// and the mode fades to nextMode.
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "toolkit/mono_singleton.h"

namespace engine {
class Skeleton;
class SpriteRenderer;
} // namespace engine

namespace com::wrenlet::mirel::dance {

class ChapterBubble;
class RepairItem;

class BoyHeroRepair : public MonoSingleton<BoyHeroRepair> {
    ENGINE_COMPONENT(BoyHeroRepair, MonoSingleton<BoyHeroRepair>)
public:
    static constexpr float kFirstOffer = 1;
    static constexpr float kBubbleAfter = 0.3f;
    static constexpr float kTalkSeconds = 2.4f;
    static constexpr float kSkillSeconds = 1;
    static constexpr float kRestSeconds = 3;

    // The repairs a problem's methodMessage may name.
    // Plain: only the hero's skill and the effect, for a problem whose
    // message names no repair.
    enum class Repair { Fire, Hydrant, Hole, Rubbish, Pram, Cat, Plain };

    engine::Handle<engine::Object> boyChapter;
    engine::Handle<engine::Skeleton> boySkeleton;
    engine::Handle<engine::Object> targetTo;
    std::vector<engine::Sprite> iconSprites;
    std::vector<engine::Handle<RepairItem>> repairItems;
    engine::Handle<ChapterBubble> chapterBubble;
    engine::Handle<engine::SpriteRenderer> loading;
    engine::Handle<engine::Object> nextMode;
    engine::Handle<engine::Object> catMove;
    int curStep = 0;

    int CurStep() const { return curStep; }

    void OnStart() override;

    // The tap message of a problem: "PlayFire", "PlayHydrant", "PlayHole",
    // "PlayThungRac", "PlayXenoi" or "PlayCat". False when it is not that
    // problem's turn (nothing happens).
    bool TakeMessage(const std::string& method, RepairItem& item);
    bool PlayFire(RepairItem& item) { return Start(Repair::Fire, item); }
    bool PlayHydrant(RepairItem& item) { return Start(Repair::Hydrant, item); }
    bool PlayHole(RepairItem& item) { return Start(Repair::Hole, item); }
    bool PlayThungRac(RepairItem& item) { return Start(Repair::Rubbish, item); }
    bool PlayXenoi(RepairItem& item) { return Start(Repair::Pram, item); }
    bool PlayCat(RepairItem& item) { return Start(Repair::Cat, item); }
    static bool IsRepairName(const std::string& method);

    void ActiveStep();
    void PlayAnimation(const std::string& anim, bool loop);
    engine::Sprite GetIconSprite() const;
    void MoveTrashAnimation(engine::Object& trash, engine::Object& target);
    void PlaySkill();

    bool Repairing() const { return repairing; }

private:
    bool Start(Repair kind, RepairItem& item);
    engine::Routine FirstOffer();
    engine::Routine Offer(int step);
    engine::Routine RepairRoutine(Repair kind, engine::Handle<RepairItem> item);
    engine::Routine Win();
    engine::Routine Skill();
    void CheckItems() const;
    bool repairing = false;
};

} // namespace com::wrenlet::mirel::dance

#pragma once
// Odat: a stand-alone dig target that reports to nobody: when an item is set
// down on it (or ShowHoDat is called) its hole fades in under a short
// digging animation.
#include "games/farm/item_target.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace com::wrenlet::mirel::farm {

class Odat : public ItemTarget {
    ENGINE_COMPONENT(Odat, ItemTarget)
public:
    engine::Handle<engine::Object> hodatSprite;
    engine::Handle<engine::Object> daohoAnimation;
    engine::Handle<engine::Object> handEffect;
    bool isDone = false;

    void ActivedStraw() override { ShowHoDat(); }
    void ShowHoDat();
    void ShowHand(bool hasShow);
    bool CheckDone() const { return isDone; }

private:
    engine::Routine Dig();
};

} // namespace com::wrenlet::mirel::farm

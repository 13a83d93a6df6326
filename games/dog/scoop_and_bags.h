#pragma once
// The things the child carries in the toilet half: the scoop (XengMove) and
// the rubbish bags (TuiRac). Both drag as the toolkit's SpringBackItem: they
// follow the finger, fly home when let go, and a press hides their hand hint
// (hdObject) and pops (callSoundGame(3)); a release shows the hint again, and
// a bag also thuds (callSoundGame(2)). A bag, from its first frame, waits
// 2 s, counts itself with the controller and rustles (soundDogCare(1)).
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/drag/spring_back_item.h"

// What the scoop and the bags share.
class ToiletCarry : public SpringBackItem {
    ENGINE_COMPONENT(ToiletCarry, SpringBackItem)

public:
    engine::Handle<engine::Object> hdObject; // hand hint; may be none

protected:
    void Picked() override;
    void LetGo(bool released) override;
};

class XengMove : public ToiletCarry {
    ENGINE_COMPONENT(XengMove, ToiletCarry)
};

class TuiRac : public ToiletCarry {
    ENGINE_COMPONENT(TuiRac, ToiletCarry)

public:
    static constexpr float kCountDelay = 2;

    void OnStart() override;

protected:
    void LetGo(bool released) override;

private:
    engine::Routine Made();
};

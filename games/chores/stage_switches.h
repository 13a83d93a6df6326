#pragma once
// The stage switches of the chores scenes: each swaps the scene's
// background when its object is activated, once, and then removes itself.
//
//   Chuyenbuoc (switch step)         1 s: tagertBg shows, currentBg goes;
//                                    1 s later the switch goes.
//   ChuyenMan (switch screen)        talk; 1 s: the transition animation
//                                    starts; 1 s: bgCurrent hides, bgTarGet
//                                    shows; 1 s later the switch goes.
//   ChuyenCacBuoc (switch the steps) as ChuyenMan, but bgCurrent goes; 1 s
//                                    after the swap the next stage's floor
//                                    mop (choilaunha, optional) shows, and
//                                    the switch goes.
//
// The new background is shown before the old one goes. A switch placed
// inside the background it replaces would go with it and never finish its
// sequence, so then the old background is hidden at the swap and goes
// together with the switch at the end. Activating a switch again while it
// runs does not start it a second time.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

// What the three share: the once-only start and the hand-over of the old background.
class StageSwitch : public engine::Component {
    ENGINE_COMPONENT(StageSwitch, engine::Component)

public:
    void OnEnable() override;
    bool Running() const { return running; }

protected:
    virtual engine::Routine Run() = 0;
    // Removes `old`: destroyed now, or, when this switch lies inside it,
    // hidden now and destroyed with the switch by Finish().
    void Retire(const engine::Handle<engine::Object>& old);
    // The switch (and a background it held back) goes.
    void Finish();

private:
    bool running = false;
    engine::Handle<engine::Object> heldBack;
};

class Chuyenbuoc : public StageSwitch {
    ENGINE_COMPONENT(Chuyenbuoc, StageSwitch)

public:
    engine::Handle<engine::Object> currentBg; // destroyed
    engine::Handle<engine::Object> tagertBg;  // shown

protected:
    engine::Routine Run() override { return chuyen(); }

private:
    engine::Routine chuyen();
};

class ChuyenMan : public StageSwitch {
    ENGINE_COMPONENT(ChuyenMan, StageSwitch)

public:
    engine::Handle<engine::Object> bgCurrent; // hidden
    engine::Handle<engine::Object> bgTarGet;  // shown

protected:
    engine::Routine Run() override { return chay(); }

private:
    engine::Routine chay();
};

class ChuyenCacBuoc : public StageSwitch {
    ENGINE_COMPONENT(ChuyenCacBuoc, StageSwitch)

public:
    engine::Handle<engine::Object> bgCurrent;  // destroyed
    engine::Handle<engine::Object> bgTarGet;   // shown
    engine::Handle<engine::Object> choilaunha; // the next stage's floor mop; may be none

protected:
    engine::Routine Run() override { return chay(); }

private:
    engine::Routine chay();
};

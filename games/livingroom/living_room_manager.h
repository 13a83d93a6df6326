#pragma once
// LivingRoomManager: the controller of the rooms (the living room and the
// bedroom). The rooms have no conductor of their own: each step hands over
// to the next by showing it. The manager only follows what is on screen and
// marks what the child should touch now (the idle hint and random play
// follow the marks; toolkit/next_touch.h):
//
//   a toy or thing that can be taken   onto the bin or its own place
//   the cleaner spray                  onto the glass
//   the watering can                   onto the plant
//   otherwise                          firstTouch
//
// The cloth and the mop mark themselves (games/chores/wiping_tools.h).
// It also traces each stage the room reaches ("stage 3 window"), which the
// monkey reads to say how deep its runs got. It publishes itself in
// Instance while it lives.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class LivingRoomManager : public engine::Component {
    ENGINE_COMPONENT(LivingRoomManager, engine::Component)

public:
    static engine::Handle<LivingRoomManager> Instance;

    engine::Handle<engine::Object> firstTouch; // marked when nothing else is

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // The marks as they stand now (also run every frame).
    void UpdateMarks();

private:
    struct Mark {
        engine::Object* item = nullptr;
        engine::Object* target = nullptr;
        engine::Object* tip = nullptr;
        bool operator==(const Mark&) const = default;
    };
    std::vector<Mark> Wanted();
    int StageNow();
    std::vector<Mark> marked;
    int stage = 0;
};

#pragma once
// A small world for the chores pieces: a scene, the sound controller with
// game sounds "g0".."g5" and one talk, laugh and entrance/exit line each
// (all recorded, none heard), and a finger.
#include <string>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "tests/support/finger.h"
#include "tests/support/sound_recorder.h"
#include "tests/support/world_frames.h"

namespace chorestest {

class ChoresWorld {
public:
    ChoresWorld();
    ~ChoresWorld();

    engine::Object* Make(const std::string& name, engine::Object* parent = nullptr, bool active = true);
    // An object with a box area (size 1, on unless told).
    engine::Object* WithArea(const std::string& name, engine::Vec3 at, bool areaOn = true, engine::Object* parent = nullptr);
    void Frames(int n) { testsupport::StepFrames(world, n); }
    void For(float seconds) { testsupport::StepFor(world, seconds); }
    double Now() const { return world.Time().time; }
    int Sounds(const std::string& s) const { return sounds.Count(s); }

    engine::World world;
    testsupport::SoundRecorder sounds{world};
    testsupport::Finger finger{world};
};

} // namespace chorestest

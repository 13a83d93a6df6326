#pragma once
// OnGiat: the machine's power button, asleep (greyed) until the detergent is in.
// Once on, it shows its hint and takes a press 1.5 s later. The first press
// starts the wash: the machine's running sound (its own AudioPlayer, set to
// loop in the scene), sound 5, a voice, the "running" picture `Imgtat` and
// the drum turning; for the 3 s run it takes no press, then a chime (6)
// and its hint ask for the second press. That one stops the wash: the
// running sound stops, sound 0, a voice, the picture `ImgBat`, the drum
// still and a sparkle at it; 1 s later the screen changes (`chuyenman`).
// After that the button is inert.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"

class OnGiat : public engine::Component {
    ENGINE_COMPONENT(OnGiat, engine::Component)

public:
    static constexpr float kRunSeconds = 3;

    engine::Sprite Imgtat;                    // while the machine runs
    engine::Sprite ImgBat;                    // after it stops
    bool bat = false;                         // the run is over
    engine::Handle<engine::Object> buonggiat; // the drum
    engine::Handle<engine::Object> hd;
    engine::Handle<engine::Object> chuyenman; // the switch to the next screen
    engine::TemplateRef effect;               // "EffectChonDcAoBadRoom"

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    bool Finished() const { return finished; }

private:
    bool finished = false;
    engine::Routine hdbat();
    engine::Routine tatMay();
    engine::Routine chuyen();
    void Spin();
};

#pragma once
// DoNuocGiat: the detergent bottle, asleep (greyed) until the door is closed. Once
// on, its hint shows, it wiggles (its animation) and can be taken. Held, it
// rides above the machine (sorting order 31) with its cap `Lap` off; over
// the open tray (the object named "KhayDoBotGiatMo") it tips to pour (112°,
// the stream `nuocgiat` shows) and counts one per physics step; off the tray
// it stands up again, keeping its count. Let go, it goes home upright in
// 0.3 s and wiggles again. At 150 steps the tray closes (`khaydong`), a
// burst and a voice, the power button `btOn` comes to life (its OnGiat),
// and the bottle goes home for good, taking no more presses.
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "games/chores/chores_tool.h"

class DoNuocGiat : public ChoresTool {
    ENGINE_COMPONENT(DoNuocGiat, ChoresTool)

public:
    static constexpr int kPourSteps = 150;
    static constexpr float kTipDegrees = 112;
    static constexpr int kHeldOrder = 31;
    static constexpr int kRestOrder = -6;

    engine::Sprite khaydong;                 // the closed tray
    engine::Handle<engine::Object> Lap;      // the cap
    engine::Handle<engine::Object> hd;       // hint, shown when it comes to life
    engine::Handle<engine::Object> nuocgiat; // the stream
    engine::Handle<engine::Object> btOn;     // the power button
    int Count = 0;
    engine::TemplateRef effect;              // "EffectHoanThanh"

    float posStart_x = 0, posStart_y = 0, posStart_z = 0;

    void OnStart() override;
    void OnContactStay(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;
    void bay(engine::Object& tray);
    bool Done() const { return done; }

protected:
    void Pressed() override;
    void Released(bool released) override;
    void Home() override;

private:
    bool done = false;
    void SetWiggle(bool on);
};

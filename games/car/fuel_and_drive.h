#pragma once
// Fuel, engine and the drive.
//
// NapXang (fuel cap): closed and untouchable until SetActive() (area on,
// hint shown). Pressed, it opens (napDong hidden, napMo shown, its sound,
// a punch) and shows the fuel nozzle ItemBomXang. DoXang(), called by the
// nozzle, hides the nozzle and shows Voi (the nozzle in the tank) punching
// three times (3 s); then the cap closes, punches, and 0.1 s later
// m_FinishFX and OnFinish. Closed -> ready -> open -> fuelling -> done; a
// state's step happens once.
//
// VoiXang (fuel nozzle): its contact with the open cap ("NapXang") fills
// the tank (DoXang).
//
// NoMay (engine): faint until Active() switches its area on, shows it in
// full and shows its hint; pressed,
// it shakes without end with its sound and 5 s later fires m_OnFinsh.
//
// OtoRun (the car driving), on its first frame: the wheels spin, the body
// bounces on them, the horn sounds and, after driveDelay, the car drives
// off to driveToX. Its endless tweens die with the car.
#include "games/car/car_tool.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class AudioPlayer;
}

class NapXang : public engine::Component {
    ENGINE_COMPONENT(NapXang, engine::Component)

public:
    enum class State { Closed, Ready, Open, Fuelling, Done };
    static constexpr float kPunchSeconds = 1;
    static constexpr int kFuelPunches = 3;

    engine::Handle<engine::Object> Hand;
    engine::Handle<engine::Object> napDong;
    engine::Handle<engine::Object> napMo;
    engine::Handle<engine::Object> ItemBomXang;
    engine::Handle<engine::Object> Voi;
    engine::Event<> OnFinish;
    engine::TemplateRef m_FinishFX;
    engine::Handle<engine::AudioPlayer> sound;
    std::string clip;

    void OnCreate() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void SetActive();
    void DoXang();
    State GetState() const { return state; }

private:
    engine::Routine Finish();
    State state = State::Closed;
};

class VoiXang : public CarTool {
    ENGINE_COMPONENT(VoiXang, CarTool)

public:
    void OnContactEnter(engine::ContactArea& other) override;
    std::vector<std::string> TargetTags() const override { return {"NapXang"}; }
    bool Wants(const engine::Object& target) const override;
};

class NoMay : public engine::Component {
    ENGINE_COMPONENT(NoMay, engine::Component)

public:
    static constexpr float kRunSeconds = 5;
    static constexpr float kWaitingAlpha = 0.4f;

    engine::Handle<engine::Object> m_Hand;
    engine::TemplateRef m_FinishFx;
    engine::Event<> m_OnFinsh;
    engine::Handle<engine::AudioPlayer> sound;
    std::string clip;

    void OnCreate() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void Active();
    bool Started() const { return started; }

private:
    engine::Routine Finish();
    bool started = false;
};

class OtoRun : public engine::Component {
    ENGINE_COMPONENT(OtoRun, engine::Component)

public:
    engine::Handle<engine::Object> wheelFont;
    engine::Handle<engine::Object> wheelBack;
    engine::Handle<engine::Object> body;
    engine::Handle<engine::Object> voxe;
    engine::Handle<engine::Object> car;  // what drives off (the whole car)
    float driveToX = 14;                 // local x it drives to
    float driveDelay = 1;
    float driveSeconds = 2.5f;
    int hornSound = -1;                  // the scene's effect index of the horn; -1: none

    void OnStart() override;

private:
    void RunAnim();
};

// Plays an audio player's clip unless it is playing already.
void PlayUnlessPlaying(engine::AudioPlayer* player, const std::string& clip);

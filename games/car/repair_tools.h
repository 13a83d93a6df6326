#pragma once
// The electrics of the car.
//
// DayDien (the wire's plug): dropped on the socket ("DayDo") its area goes
// off and 0.2 s later m_OnFinish fires, the connected wire m_Result shows
// with a punch and m_FinshFX, and the plug itself hides. Its own drag item
// must not be what the next step hangs on (it is hidden); the panel's
// m_OnFinish is.
//
// BangDien (the electrics panel), FinishConnect(): 0.2 s later the panel
// shrinks away (0.5 s), 0.6 s after that m_OnFinish fires, the car's lights
// DenXe fade in (0.5 s) with m_FinishFX and the panel hides. Once.
//
// MayKhoan (drill): the first lamp ("Den") it touches gets m_CleanFX and its
// screwing animation (child "AnimBatVit", hidden again 2.5 s later); 0.1 s
// later the drill's area goes off and m_OnFinish fires.
#include "games/car/car_tool.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class DayDien : public CarTool {
    ENGINE_COMPONENT(DayDien, CarTool)

public:
    static constexpr float kFinishDelay = 0.2f;

    engine::Event<> m_OnFinish;
    engine::Handle<engine::Object> m_Result;
    engine::TemplateRef m_FinshFX;

    void OnContactEnter(engine::ContactArea& other) override;
    std::vector<std::string> TargetTags() const override { return {"DayDo"}; }
};

class BangDien : public engine::Component {
    ENGINE_COMPONENT(BangDien, engine::Component)

public:
    engine::Event<> m_OnFinish;
    engine::Handle<engine::Object> DenXe;
    engine::TemplateRef m_FinishFX;

    void FinishConnect();
    bool Connected() const { return connected; }

private:
    engine::Routine Finish();
    bool connected = false;
};

class MayKhoan : public CarTool {
    ENGINE_COMPONENT(MayKhoan, CarTool)

public:
    static constexpr float kFinishDelay = 0.1f;
    static constexpr float kScrewSeconds = 2.5f;

    engine::Event<> m_OnFinish;
    engine::TemplateRef m_CleanFX;
    engine::Handle<engine::Object> AnimBatVit;

    void OnContactEnter(engine::ContactArea& other) override;
    std::vector<std::string> TargetTags() const override { return {"Den"}; }

private:
    engine::Routine HidenFX();
};

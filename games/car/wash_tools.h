#pragma once
// The washing tools that are not sequential.
//
// ThoiLa (leaf blower): a leaf ("La") it touches loses its area and flies
// off to the left on a spiral; when m_Number leaves are gone, m_FinishFX
// appears at the origin and m_FinishAction fires.
//
// VoiNuoc (water tap): a drop ("GiotNuoc", its look is its first child)
// grows by 0.3 per contact; a drop that reaches 1 counts once towards
// m_MaxCount, and a later contact only sets it back to 1 and switches its
// area off. The last drop: 0.2 s later the tap's area goes off and
// m_OnFinish fires.
//
// VoiNuocXa (rinse hose): a soap spot ("XaPhong") loses 0.2 of its foam
// (its child "XaPhong") per contact and counts once, when its foam is at or
// below m_MinScale, however it got there (a spot the sponge never reached
// counts on its first rinse); a dirt stain ("VetBan") fades by 0.21 per
// contact and a contact that begins at alpha 0.1 or below, or in (0.3, 0.35],
// washes the stains down. All soap spots rinsed and the stains washed, in
// either order: 0.2 s later the hose's area goes off and m_OnFinish fires.
//
// KhanLau (cloth): while it rests on a target it works it once at once and
// then once every nextTime seconds: a paint stain ("VetSon") faded to 0.4
// or below is wiped off (counting towards m_MaxCount), a fainter one fades
// by 0.1 more; a drop shrinks by 0.3 (never below 0) and counts towards
// numberNuoc once, when it is gone. Both counts done: 0.2 s later its area
// goes off and m_OnFinish fires.
//
// Each finishes once (CarTool).
#include <vector>

#include "games/car/car_tool.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"

class ThoiLa : public CarTool {
    ENGINE_COMPONENT(ThoiLa, CarTool)

public:
    static constexpr float kFlyToX = -6;
    static constexpr float kFlySeconds = 1;
    static constexpr float kSpiralSeconds = 3;

    int m_Number = 1;
    engine::Event<> m_FinishAction;
    engine::TemplateRef m_FinishFX;

    void OnContactEnter(engine::ContactArea& other) override;
    std::vector<std::string> TargetTags() const override { return {"La"}; }
};

// The drops a tool has counted, so none counts twice.
class CountedOnce {
public:
    bool Has(const engine::Object& o) const;
    void Add(engine::Object& o) { done.emplace_back(&o); }

private:
    std::vector<engine::Handle<engine::Object>> done;
};

class VoiNuoc : public CarTool {
    ENGINE_COMPONENT(VoiNuoc, CarTool)

public:
    static constexpr float kGrow = 0.3f;
    static constexpr float kGrowSeconds = 0.1f;
    static constexpr float kFinishDelay = 0.2f;

    int m_MaxCount = 1;
    engine::Event<> m_OnFinish;
    engine::TemplateRef m_CleanFX;
    engine::Handle<engine::Object> m_CurrentTarget;

    void OnContactEnter(engine::ContactArea& other) override;
    std::vector<std::string> TargetTags() const override { return {"GiotNuoc"}; }
    bool Wants(const engine::Object& target) const override;

private:
    CountedOnce full;
};

class VoiNuocXa : public CarTool {
    ENGINE_COMPONENT(VoiNuocXa, CarTool)

public:
    static constexpr float kRinse = 0.2f;
    static constexpr float kRinseSeconds = 0.1f;
    static constexpr float kStainStep = 0.21f;
    static constexpr float kFinishDelay = 0.2f;

    int m_MaxCount = 1;
    engine::Event<> m_OnFinish;
    engine::TemplateRef m_CleanFX;
    engine::Handle<engine::Object> m_CurrentTarget;
    float m_MinScale = 0.2f;
    bool xoaNuoc = false;
    bool xoaBetBan = false;

    void OnContactEnter(engine::ContactArea& other) override;
    std::vector<std::string> TargetTags() const override { return {"XaPhong", "VetBan"}; }
    bool Wants(const engine::Object& target) const override;

private:
    void Rinse(engine::Object& spot);
    void Wash(engine::Object& stain);
    void CountSpot(engine::Object& spot);
    void TryFinish();
    CountedOnce rinsed;
};

class KhanLau : public CarTool {
    ENGINE_COMPONENT(KhanLau, CarTool)

public:
    static constexpr float kWipedAlpha = 0.4f;
    static constexpr float kStainStep = 0.1f;
    static constexpr float kShrink = 0.3f;
    static constexpr float kFinishDelay = 0.2f;

    int m_MaxCount = 1;  // paint stains to wipe off
    int numberNuoc = 1;  // drops to wipe
    engine::Event<> m_OnFinish;
    engine::TemplateRef m_CleanFX;
    engine::Handle<engine::Object> m_CurrentTarget;
    bool finishGiotNuoc = false;
    bool finishSon = false;
    float curTime = 0;
    float nextTime = 1;

    void OnStart() override;
    void OnContactStay(engine::ContactArea& other) override;
    std::vector<std::string> TargetTags() const override { return {"VetSon", "GiotNuoc"}; }
    bool Wants(const engine::Object& target) const override;

private:
    void WipeStain(engine::Object& stain);
    void WipeDrop(engine::Object& drop);
    void TryFinish();
    CountedOnce wiped;
};

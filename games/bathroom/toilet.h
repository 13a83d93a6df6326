#pragma once
// The toilet, the bathroom's last stage before the ending:
//
//   KeoVim         the toilet cleaner: pressed it tips and pours (nuoc and
//                  vatxoa show while it is held), dragged it follows the finger
//   PourIntoBowl   on the bowl: counts the physics steps the cleaner's
//                  stream (the KeoVim's vatxoa) spends in the bowl and, at
//                  pourSteps, shows the next step (the sangCoBonCau object)
//   sangCoBonCau   puts the cleaner away, leaves the cleaner in the bowl and
//                  brings the brush over
//   CsBanChai      the toilet brush, touchable kStartDelay after it appears;
//                  its foam (effect) shows while it is held and is the pen
//                  of the bowl's drawing board, which does the brushing
#include "games/chores/chores_tool.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class KeoVim : public ChoresTool {
    ENGINE_COMPONENT(KeoVim, ChoresTool)

public:
    static constexpr float kPourAngle = 109;

    engine::Handle<engine::Object> nuoc;
    engine::Handle<engine::Object> vatxoa;
    engine::Handle<engine::Object> hd;

    void OnStart() override;

protected:
    void Pressed() override;
    void Released(bool released) override;

private:
    engine::Routine batHd();
};

class PourIntoBowl : public engine::Component {
    ENGINE_COMPONENT(PourIntoBowl, engine::Component)

public:
    engine::Handle<KeoVim> cleaner;     // whose stream counts
    int pourSteps = 60;                 // physics steps of pouring (1.2 s)
    engine::Handle<engine::Object> next; // shown once poured (sangCoBonCau)
    engine::TemplateRef effect;          // at the bowl once poured
    int poured = 0;

    void OnUpdate() override;
    void OnContactStay(engine::ContactArea& other) override;
    bool Done() const { return done; }

private:
    bool done = false;
    bool marked = false;
};

class sangCoBonCau : public engine::Component {
    ENGINE_COMPONENT(sangCoBonCau, engine::Component)

public:
    static constexpr engine::Vec3 kBrushPlace{2.55f, 0.6f, 0};

    engine::Handle<engine::Object> vim;
    engine::Handle<engine::Object> NuocTay_;
    engine::Handle<engine::Object> banChai;
    engine::Handle<engine::Object> nuocTay2;

    void OnStart() override;

private:
    engine::Routine batDau();
};

class CsBanChai : public ChoresTool {
    ENGINE_COMPONENT(CsBanChai, ChoresTool)

public:
    static constexpr float kStartDelay = 2;

    engine::Handle<engine::Object> hdkeo; // optional
    engine::Handle<engine::Object> effect;
    // The bowl to brush (its drawing board), for the next-touch mark.
    engine::Handle<engine::Object> bowl;

    void OnStart() override;

protected:
    void Pressed() override;
    void Released(bool released) override;

private:
    engine::Routine batdau();
};

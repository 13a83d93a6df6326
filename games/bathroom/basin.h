#pragma once
// The wash basin, the bathroom's second stage:
//
//   KeoBotLauChau  the basin sponge: dragged over the basin's two parts
//                  (drawing boards) it wipes them and makes the foam spots
//                  bubble; each wiped part shows a ponitRuaChau marker, and
//                  the second brings the tap to where the sponge started
//   ponitRuaChau   a wiped part's marker: counts the part on its first frame
//   XoaBotChau     on the tap's rinsing water: each foam spot it touches
//                  bubbles out and counts kRinseSeconds later (also when the
//                  tap has been let go meanwhile and the water is hidden);
//                  the kSpots-th ends the basin: the mop and the stage
//                  switch show together
#include <vector>

#include "games/bathroom/bathroom_objects.h"
#include "games/chores/chores_tool.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class KeoBotLauChau : public ChoresTool {
    ENGINE_COMPONENT(KeoBotLauChau, ChoresTool)

public:
    static constexpr int kParts = 2;
    static constexpr float kTapSeconds = 0.5f;

    static engine::Handle<KeoBotLauChau> lauchau;

    engine::Handle<engine::Object> hd; // optional
    engine::Handle<engine::Object> star;
    engine::Handle<engine::Object> voiRuaChau;
    engine::Handle<engine::Object> posEffect;
    engine::TemplateRef effect;
    int count = 0;
    float posStart_x = 0, posStart_y = 0, posStart_z = 0;
    // The basin parts to wipe (their boards), for the next-touch mark.
    std::vector<engine::Handle<engine::Object>> parts;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void dem();

protected:
    void Pressed() override;
    void Released(bool released) override;

private:
    engine::Routine batdau();
    bathroom::NextTarget mark;
};

class ponitRuaChau : public engine::Component {
    ENGINE_COMPONENT(ponitRuaChau, engine::Component)

public:
    void OnStart() override;
};

class XoaBotChau : public engine::Component {
    ENGINE_COMPONENT(XoaBotChau, engine::Component)

public:
    static constexpr int kSpots = 7;
    static constexpr float kRinseSeconds = 4;

    engine::Handle<engine::Object> posEffect;
    engine::TemplateRef effect;
    engine::Handle<engine::Object> voiruachau;
    engine::Handle<engine::Object> chuyenman;
    engine::Handle<engine::Object> choilausan;
    engine::Handle<engine::Object> banchauruamandau;
    std::vector<engine::Handle<engine::Object>> botChau;
    int count = 0;

    void OnStart() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void Dem();

    // The spots still to rinse, in order (before the first frame: those of
    // the scene); for the tap's next-touch mark.
    std::vector<engine::Handle<engine::Object>> Spots() const;
    bool Rinsed(const engine::Object& spot) const;

private:
    engine::Routine DemLater();
    void FindSpots();
    std::vector<engine::Handle<engine::Object>> rinsed;
};

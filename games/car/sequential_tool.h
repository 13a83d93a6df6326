#pragma once
// The tools that treat their targets one after another, in list order: the
// spray-paint can (BinhXit) over scratches, the welder (MayHan) over cracks,
// the paint remover (NuocTay) over paint stains, the soap sponge
// (BongXaPhong) over soap spots and the air hose (VoiHoi) over flat tyres.
//
// The current target shows its hint ("Hand") and has its contact area on;
// the others wait with theirs off. The first target is called when the
// tool first takes a touch (its own area on: a tool waiting greyed in its
// bar puts no hint on the car). Touched, the hint goes, the tool's work
// animation child shows, the work runs for 5 s (each tool its own, below),
// then the animation hides, m_CleanFX appears on the target and 1 s later
// the next target is called (hint and area on). 0.2 s after the last one the
// tool's area (and for the can and the welder the target's) goes off and
// m_OnFinish fires, once.
//
//   tool          tag        work animation  work on the touched target
//   BinhXit       VetXuoc    AnimSon         its sprite fades out (5 s, linear)
//   MayHan        VetNut     AnimHan         its sprite fades out (5 s, linear)
//   NuocTay       VetSon     AnimTaySon      its sprite fades to 0.4 (5 s, linear)
//   BongXaPhong   XaPhong    AnimXaPhong     its foam (child "XaPhong") grows to 1 (5 s)
//   VoiHoi        BanhXit    AnimBomBanh     a punch of its scale (1 s, 5 loops); at the end its
//                                            own sprite becomes m_Normal (the tyre is full)
//
// Only the current target counts: a contact with any other object of the
// tag is ignored even when its area is on by mistake. m_MaxCount is checked
// against the list on the first frame: more than the list holds is cut to
// the list's length, fewer than one leaves the tool finished at once (both
// with a log line), so no index ever leaves the list.
#include <string>
#include <vector>

#include "games/car/car_tool.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"

class SequentialTool : public CarTool {
    ENGINE_COMPONENT(SequentialTool, CarTool)

public:
    static constexpr float kWorkSeconds = 5;
    static constexpr float kPauseSeconds = 1;
    static constexpr float kFinishDelay = 0.2f;

    // What tells one sequential tool from another.
    struct Rules {
        const char* tag;
        const char* workAnimation;
        bool finishDisablesTarget;
    };

    int m_MaxCount = 1;
    engine::Event<> m_OnFinish;
    std::vector<engine::Handle<engine::Object>> m_FixTarget;
    engine::TemplateRef m_CleanFX;
    engine::Handle<engine::Object> m_CurrentTarget;
    int m_CurrentIndex = 0;

    void OnStart() override;
    void OnUpdate() override;
    void OnContactEnter(engine::ContactArea& other) override;

    std::vector<std::string> TargetTags() const override { return {GetRules().tag}; }
    bool Wants(const engine::Object& target) const override;
    bool Working() const { return working; }

protected:
    virtual Rules GetRules() const = 0;
    // The tool's own work on the touched target, over kWorkSeconds.
    virtual void Work(engine::Object& target) = 0;
    // What else happens to the target when its work is over.
    virtual void AtEnd(engine::Object&) {}

private:
    engine::Routine Treat(engine::Object* target);
    engine::Routine FinishAfterDelay();
    void CallTarget(int index);
    engine::Object* Target(int index) const;
    bool working = false;
    bool called = false;
};

class BinhXit : public SequentialTool {
    ENGINE_COMPONENT(BinhXit, SequentialTool)
protected:
    Rules GetRules() const override { return {"VetXuoc", "AnimSon", true}; }
    void Work(engine::Object& target) override;
};

class MayHan : public SequentialTool {
    ENGINE_COMPONENT(MayHan, SequentialTool)
protected:
    Rules GetRules() const override { return {"VetNut", "AnimHan", true}; }
    void Work(engine::Object& target) override;
};

class NuocTay : public SequentialTool {
    ENGINE_COMPONENT(NuocTay, SequentialTool)
public:
    static constexpr float kFadedAlpha = 0.4f; // what the cloth then wipes off
protected:
    Rules GetRules() const override { return {"VetSon", "AnimTaySon", false}; }
    void Work(engine::Object& target) override;
};

class BongXaPhong : public SequentialTool {
    ENGINE_COMPONENT(BongXaPhong, SequentialTool)
protected:
    Rules GetRules() const override { return {"XaPhong", "AnimXaPhong", false}; }
    void Work(engine::Object& target) override;
};

class VoiHoi : public SequentialTool {
    ENGINE_COMPONENT(VoiHoi, SequentialTool)
public:
    engine::Sprite m_Normal; // the full tyre
protected:
    Rules GetRules() const override { return {"BanhXit", "AnimBomBanh", false}; }
    void Work(engine::Object& target) override;
    void AtEnd(engine::Object& target) override;
};

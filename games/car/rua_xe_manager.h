#pragma once
// RuaXeManager: the car wash and repair view's controller. It holds the
// groups of targets on the car and offers the operations the scene's events
// call as the phases change; the order of the tools is the scene's wiring
// (each tool's finish runs its drag item's Finish, whose next step starts
// the next tool):
//
//   washing   leaves, water drops, soap spots, dirt stains, the oil spill and
//             paint stains; TurnOffGroupRuaXe hides their six groups
//   repair    cracks and scratches (TurnOffGroupSuaXe shows them and the
//             repair tools' bar), the
//             electrics panel (ActveBangDien), the lamp, the tyres
//   fuel      the cap, the nozzle, the engine; the car drives off
//   end       KetThucRuaXe: the car drives off (OtoRun_ shows), the
//             decoration button appears, and 3 s later the
//             decoration view in any case (AutoSwap)
//
// The character beside the car slides in on the first frame and reacts to
// every finished tool (the drag items call DragStepFinished). The wash view
// shows the car as it was decorated before (every GroupItemController in it
// previews the stored choice).
//
// Throughout it marks what to touch next: each tool still to be used onto
// the targets that still want it, the fuel cap and the engine while they
// wait for a press, and the decoration button. It looks once a frame and
// marks anew only when that changed.
//
// The trace names the stages as the tools' order in `tools` gives them
// ("stage 1 Blower", "stage 1 done", ...), then the engine, the drive and
// the decoration (which DecoreXeMananger finishes).
//
// ins is the live manager, empty once it is destroyed.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/drag/drag_step_reaction.h"

class NVC;
class CarTool;

class RuaXeManager : public engine::Component, public DragStepReaction {
    ENGINE_COMPONENT(RuaXeManager, engine::Component)

public:
    static constexpr float kChapterFromX = -10;
    static constexpr float kChapterSeconds = 1;
    static constexpr float kPanelDelay = 0.1f;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kPanelFromScale = 0.6f;
    static constexpr float kAutoSwapSeconds = 3;

    static engine::Handle<RuaXeManager> ins;
    static RuaXeManager* Get() { return ins.Get(); }

    using Objects = std::vector<engine::Handle<engine::Object>>;
    Objects m_Nuocs;
    engine::Handle<engine::Object> BangDien_;
    engine::Handle<engine::Object> GroupNuoc;
    engine::Handle<engine::Object> GroupXaPhong;
    engine::Handle<engine::Object> GroupVetBan;
    engine::Handle<engine::Object> GroupLa;
    engine::Handle<engine::Object> DauLoang;
    engine::Handle<engine::Object> VetSons;
    engine::Handle<engine::Object> GroupVetNut;
    engine::Handle<engine::Object> GroupVetSuoc;
    engine::Handle<engine::Object> DecoXe;
    engine::Handle<engine::Object> ButtonDecoXe;
    engine::Handle<engine::Object> Chapter;
    engine::Handle<NVC> ChapterAnim;
    engine::Handle<engine::Object> SuaXeBar; // the repair tools, shown with the cracks and scratches
    engine::Handle<engine::Object> OtoRun_;  // the driving car (OtoRun), shown when the wash ends
    Objects tools;    // every tool item, for the marks
    Objects pressed;  // what is pressed rather than dragged (the cap, the engine)

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void AnimationChapter();
    void EnableBox2DNuoc();
    // The soap spots again for the hose (the sponge leaves them off).
    void EnableBox2DXaPhong();
    // The paint stains again for the cloth (the remover leaves them off).
    void EnableBox2DVetSon();
    void TurnOffGroupRuaXe();
    void TurnOffGroupSuaXe();
    void ActveBangDien();
    void KetThucRuaXe();
    void SwapToDecore();
    void AutoSwap();

    void DragStepFinished(engine::Object& item) override;
    bool Ended() const { return ended; }
    // The decoration's stage number in the trace: after the tools, the engine and the drive.
    int DecorateStage() const { return int(tools.size()) + 3; }

private:
    engine::Routine ActiveBangDienIE();
    engine::Routine AutoSwapLater();
    void RefreshMarks();
    void TrackStages();
    using Mark = std::pair<engine::Object*, engine::Object*>; // item, target (none: a tap)
    std::vector<Mark> WantedMarks() const;
    std::vector<Mark> marked;
    bool ended = false;
    bool swapped = false;
    int stagesDone = 0;
};

// "stage N name" and "stage N done" lines of the car's trace.
void TraceCarStage(int stage, const std::string& what);

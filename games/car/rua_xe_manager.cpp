/*
 * Steers the wash and repair view up to the switch to decoration. Its operations switch groups and
 * contact areas on or off when called, while OnUpdate() watches the tools by itself: TrackStages()
 * traces progress and RefreshMarks() works out what to touch next. Both read the same tools list,
 * whose order sets the stage numbers. KetThucRuaXe() begins the ending, and SwapToDecore() closes
 * the view, either by a direct call or through the timer; the flags ended and swapped let each run
 * once.
 */
#include "games/car/rua_xe_manager.h"

#include <algorithm>

#include "games/car/car_tool.h"
#include "games/car/fuel_and_drive.h"
#include "games/dressup/nvc.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"
#include "toolkit/choice/group_item_controller.h"
#include "toolkit/drag/item_drag.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(RuaXeManager)

engine::Handle<RuaXeManager> RuaXeManager::ins;

void RuaXeManager::Describe(engine::TypeBuilder<RuaXeManager>& t) {
    t.Field("m_Nuocs", &RuaXeManager::m_Nuocs)
        .Field("BangDien_", &RuaXeManager::BangDien_)
        .Field("GroupNuoc", &RuaXeManager::GroupNuoc)
        .Field("GroupXaPhong", &RuaXeManager::GroupXaPhong)
        .Field("GroupVetBan", &RuaXeManager::GroupVetBan)
        .Field("GroupLa", &RuaXeManager::GroupLa)
        .Field("DauLoang", &RuaXeManager::DauLoang)
        .Field("VetSons", &RuaXeManager::VetSons)
        .Field("GroupVetNut", &RuaXeManager::GroupVetNut)
        .Field("GroupVetSuoc", &RuaXeManager::GroupVetSuoc)
        .Field("DecoXe", &RuaXeManager::DecoXe)
        .Field("ButtonDecoXe", &RuaXeManager::ButtonDecoXe)
        .Field("Chapter", &RuaXeManager::Chapter)
        .Field("ChapterAnim", &RuaXeManager::ChapterAnim)
        .Field("SuaXeBar", &RuaXeManager::SuaXeBar)
        .Field("OtoRun_", &RuaXeManager::OtoRun_)
        .Field("tools", &RuaXeManager::tools)
        .Field("pressed", &RuaXeManager::pressed)
        .Operation("AnimationChapter", [](RuaXeManager& m) { m.AnimationChapter(); })
        .Operation("EnableBox2DNuoc", [](RuaXeManager& m) { m.EnableBox2DNuoc(); })
        .Operation("EnableBox2DXaPhong", [](RuaXeManager& m) { m.EnableBox2DXaPhong(); })
        .Operation("EnableBox2DVetSon", [](RuaXeManager& m) { m.EnableBox2DVetSon(); })
        .Operation("TurnOffGroupRuaXe", [](RuaXeManager& m) { m.TurnOffGroupRuaXe(); })
        .Operation("TurnOffGroupSuaXe", [](RuaXeManager& m) { m.TurnOffGroupSuaXe(); })
        .Operation("ActveBangDien", [](RuaXeManager& m) { m.ActveBangDien(); })
        .Operation("KetThucRuaXe", [](RuaXeManager& m) { m.KetThucRuaXe(); })
        .Operation("SwapToDecore", [](RuaXeManager& m) { m.SwapToDecore(); })
        .Operation("AutoSwap", [](RuaXeManager& m) { m.AutoSwap(); });
}

namespace {

void ShowGroup(const engine::Handle<engine::Object>& group, bool shown) {
    if (engine::Object* g = group.Get()) g->SetActive(shown);
}

// The areas of every direct child of a group.
void ChildAreas(const engine::Handle<engine::Object>& group, bool on) {
    engine::Object* g = group.Get();
    if (!g) return;
    for (int i = 0; i < g->ChildCount(); ++i) car::SetArea(g->Child(i), on);
}

// Collects depth first, parents before children, and leaves out the whole subtree of an inactive
// object. The root itself is not added. The steady order matters to RefreshMarks(), which compares
// its lists element by element.
void TaggedBelow(engine::Object& o, std::vector<engine::Object*>& out) {
    for (auto& child : o.Children()) {
        if (!child->ActiveSelf()) continue;
        if (!child->Tag().empty()) out.push_back(child.get());
        TaggedBelow(*child, out);
    }
}

} // namespace

void TraceCarStage(int stage, const std::string& what) { engine::Trace("car", "stage " + std::to_string(stage) + " " + what); }

void RuaXeManager::OnCreate() { ins = this; }

void RuaXeManager::OnDestroy() {
    // If another manager has already taken over ins, destroying this one must not clear it.
    if (ins.Get() == this) ins.Reset();
}

void RuaXeManager::OnStart() {
    // The car as the child decorated it last time.
    for (GroupItemController* group : GetObject().GetComponentsInChildren<GroupItemController>(true)) group->ActivePreview();
    // From() swaps the ends: the character starts at local x -10 and slides to where it was
    // placed.
    if (engine::Object* chapter = Chapter.Get())
        engine::Tween::LocalMoveX(chapter, kChapterFromX, kChapterSeconds).From();
    engine::Trace("car", "wash");
    // Stage 1 is named here because TrackStages() names a tool's stage only once the one before it
    // is done.
    if (!tools.empty() && tools.front()) TraceCarStage(1, tools.front()->Name());
}

void RuaXeManager::OnUpdate() {
    TrackStages();
    RefreshMarks();
}

void RuaXeManager::TrackStages() {
    int done = 0;
    for (auto& handle : tools) {
        CarTool* tool = handle ? handle->GetComponent<CarTool>() : nullptr;
        // The count stops at the first tool that is unfinished or missing, so with tools 1, 2 and
        // 4 finished it is 2, and stage 4 waits for stage 3.
        if (!tool || !tool->Finished()) break;
        ++done;
    }
    while (stagesDone < done) {
        TraceCarStage(++stagesDone, "done");
        // After the increment stagesDone is also the zero-based index of the next tool. With 4
        // tools, finishing the second traces stage 2 as done and then stage 3 with the name of
        // tools[2]; finishing the fourth leads to stage 5, the engine.
        if (stagesDone < int(tools.size()) && tools[size_t(stagesDone)]) TraceCarStage(stagesDone + 1, tools[size_t(stagesDone)]->Name());
        else if (stagesDone == int(tools.size())) TraceCarStage(stagesDone + 1, "engine");
    }
}

void RuaXeManager::AnimationChapter() {
    if (NVC* character = ChapterAnim.Get()) character->RandomAnim();
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVat();
}

void RuaXeManager::DragStepFinished(engine::Object& item) {
    engine::Trace("car", "step " + item.Name());
    AnimationChapter();
}

void RuaXeManager::EnableBox2DNuoc() {
    for (auto& drop : m_Nuocs) car::SetArea(drop.Get(), true);
}

void RuaXeManager::EnableBox2DXaPhong() { ChildAreas(GroupXaPhong, true); }
void RuaXeManager::EnableBox2DVetSon() { ChildAreas(VetSons, true); }

void RuaXeManager::TurnOffGroupRuaXe() {
    for (auto* group : {&GroupNuoc, &GroupXaPhong, &GroupVetBan, &GroupLa, &DauLoang, &VetSons}) ShowGroup(*group, false);
    engine::Trace("car", "washed");
}

void RuaXeManager::TurnOffGroupSuaXe() {
    ShowGroup(GroupVetNut, true);
    ShowGroup(GroupVetSuoc, true);
    ShowGroup(SuaXeBar, true);
    engine::Trace("car", "repair");
}

void RuaXeManager::ActveBangDien() { StartRoutine(ActiveBangDienIE()); }

engine::Routine RuaXeManager::ActiveBangDienIE() {
    co_await engine::Wait(kPanelDelay);
    // Read after the wait, so a panel destroyed in the meantime is skipped.
    engine::Object* panel = BangDien_.Get();
    if (!panel) co_return;
    panel->SetActive(true);
    engine::Tween::Scale(panel, kPanelFromScale, kPanelSeconds).From().SetEase(engine::Ease::OutSine);
}

void RuaXeManager::KetThucRuaXe() {
    if (ended) return;
    ended = true;
    engine::Trace("car", "driven");
    // With 4 tools the engine is stage 5, the drive 6 and the decoration 7, the last matching
    // DecorateStage().
    TraceCarStage(int(tools.size()) + 1, "done");
    TraceCarStage(int(tools.size()) + 2, "drive");
    ShowGroup(OtoRun_, true);
    if (engine::Object* button = ButtonDecoXe.Get()) {
        button->SetActive(true);
        engine::Tween::PunchScale(button, {0.1f, 0.1f, 0.1f}, 1, 10, 1).SetLoops(-1);
    }
    StartRoutine(AutoSwapLater());
}

engine::Routine RuaXeManager::AutoSwapLater() {
    co_await engine::Wait(kAutoSwapSeconds);
    // If the view was swapped before the 3 s are over, swapped is already set and this call does
    // nothing.
    AutoSwap();
}

void RuaXeManager::SwapToDecore() {
    if (swapped) return;
    swapped = true;
    // The marks go before this object is deactivated below, since its own update would no longer
    // take them away.
    toolkit::NextTouch::Clear(*this);
    marked.clear();
    engine::Trace("car", "decorate");
    // Only KetThucRuaXe() opens the drive stage, so it is closed here only if that has run.
    if (ended) TraceCarStage(int(tools.size()) + 2, "done");
    TraceCarStage(DecorateStage(), "decorate");
    if (engine::Object* deco = DecoXe.Get()) deco->SetActive(true);
    GetObject().SetActive(false);
}

void RuaXeManager::AutoSwap() { SwapToDecore(); }

// ---- what to touch next ----------------------------------------------------------

std::vector<RuaXeManager::Mark> RuaXeManager::WantedMarks() const {
    std::vector<Mark> out;
    std::vector<engine::Object*> tagged;
    TaggedBelow(GetObject(), tagged);
    for (auto& handle : tools) {
        engine::Object* item = handle.Get();
        CarTool* tool = item && item->ActiveInHierarchy() ? item->GetComponent<CarTool>() : nullptr;
        if (!tool || tool->Finished()) continue;
        // An item that is finishing or gone gets no marks, even if its tool does not report
        // Finished() yet.
        if (auto* drag = item->GetComponent<DragItemBase>();
            drag && (drag->GetState() == DragItemBase::State::Finishing || drag->GetState() == DragItemBase::State::Gone))
            continue;
        const auto tags = tool->TargetTags();
        // One mark for each target that fits: a tool with three spots left yields three pairs.
        // Wants() is asked last, about objects whose tag already matches; the fuel nozzle, for
        // one, accepts only an open cap.
        for (engine::Object* target : tagged)
            if (std::find(tags.begin(), tags.end(), target->Tag()) != tags.end() && target->ActiveInHierarchy() &&
                tool->Wants(*target))
                out.emplace_back(item, target);
    }
    for (auto& handle : pressed) {
        engine::Object* o = handle.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        const NapXang* cap = o->GetComponent<NapXang>();
        const NoMay* engineButton = o->GetComponent<NoMay>();
        // The cap is marked only between SetActive() and its press, the engine only between
        // Active() and its press.
        if ((cap && cap->GetState() == NapXang::State::Ready) || (engineButton && !engineButton->Started() && car::AreaOn(*o)))
            out.emplace_back(o, nullptr);
    }
    if (engine::Object* button = ButtonDecoXe.Get(); button && button->ActiveInHierarchy()) out.emplace_back(button, nullptr);
    return out;
}

void RuaXeManager::RefreshMarks() {
    std::vector<Mark> wanted = WantedMarks();
    // marked holds raw pointers from an earlier frame, which are only compared here and not
    // followed; the loop below uses the list gathered in this frame.
    if (wanted == marked) return;
    marked = std::move(wanted);
    toolkit::NextTouch::Clear(*this);
    for (auto [item, target] : marked) {
        if (target) toolkit::NextTouch::Drag(*this, *item, *target);
        else toolkit::NextTouch::Tap(*this, *item);
    }
}

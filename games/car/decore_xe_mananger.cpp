/*
 * Controls the decoration view: after a delay the category menu slides in, then the first
 * sub-menu, and presses afterwards swap sub-menus. curMainItemID names the current panel
 * throughout, and the slides, the press check and the touch marks all read it. entryDone holds
 * presses back until the first panel is shown. Choices made in a panel go to AnimationChapter,
 * which makes the character react and closes the last stage once.
 */
#include "games/car/decore_xe_mananger.h"

#include "games/car/rua_xe_manager.h"
#include "games/dressup/nvc.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/render/ui_button.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"
#include "toolkit/choice/group_item_controller.h"
#include "toolkit/choice/sub_item.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(DecoreXeMananger)

engine::Handle<DecoreXeMananger> DecoreXeMananger::instance;

void DecoreXeMananger::Describe(engine::TypeBuilder<DecoreXeMananger>& t) {
    t.Field("mainMenu", &DecoreXeMananger::mainMenu)
        .Field("panelSubMenu", &DecoreXeMananger::panelSubMenu)
        .Field("panelRightTaget", &DecoreXeMananger::panelRightTaget)
        .Field("ChapterAnim", &DecoreXeMananger::ChapterAnim)
        .Operation("MainItemClick", [](DecoreXeMananger& m, int id) { m.MainItemClick(id); })
        .Operation("AnimationChapter", [](DecoreXeMananger& m) { m.AnimationChapter(); });
}

void DecoreXeMananger::OnCreate() { instance = this; }

void DecoreXeMananger::OnDestroy() {
    // Cleared only when it still names this manager, so a newer one that has registered itself is
    // kept.
    if (instance.Get() == this) instance.Reset();
}

void DecoreXeMananger::OnStart() {
    for (GroupItemController* group : GetObject().GetComponentsInChildren<GroupItemController>(true)) group->ActivePreview();
    StartRoutine(StarGame());
}

// Gives null for an id outside the list as well as for an empty entry; with three panels, ids 0 to
// 2 can succeed. Callers must test the result.
engine::Object* DecoreXeMananger::Panel(int id) const {
    return id >= 0 && id < int(panelSubMenu.size()) ? panelSubMenu[size_t(id)].Get() : nullptr;
}

engine::Routine DecoreXeMananger::StarGame() {
    co_await engine::Wait(1);
    co_await engine::Wait(1);
    engine::Object* menu = mainMenu.Get();
    // Without a menu or a target there is no slide whose end could call ShowFirst, so it is called
    // directly; otherwise entryDone would stay false and each press would be ignored.
    if (!menu || !panelRightTaget) {
        ShowFirst();
        co_return;
    }
    engine::Tween::Rewind(menu);
    engine::Tween::LocalMove(menu, panelRightTaget->LocalPosition(), kMenuSeconds)
        .SetEase(engine::Ease::InCubic)
        .OnComplete(engine::WeakCall(this, &DecoreXeMananger::ShowFirst));
}

// entryDone is set as the first panel starts its slide, not at its end. A press during that slide
// is accepted, and MainItemClick stops the slide itself.
void DecoreXeMananger::ShowFirst() {
    entryDone = true;
    isShow = true;
    engine::Trace("car", "decoration menu");
    if (engine::Object* panel = Panel(curMainItemID)) {
        panel->SetActive(true);
        engine::Tween::LocalMoveX(panel, kPanelOutX, kPanelSeconds).From().SetEase(engine::Ease::OutQuad);
    }
    RefreshMarks();
}

void DecoreXeMananger::MainItemClick(int id) {
    if (!entryDone) return; // sub-menu 0 is still on its way
    engine::Object* next = Panel(id);
    if (!next) {
        engine::LogWarning("DecoreXeMananger: no category " + std::to_string(id) + "; press ignored");
        return;
    }
    if (id == curMainItemID) return;
    engine::Object* old = Panel(curMainItemID);
    // Changed before the slides run, so a quick further press is compared with the panel coming
    // in, not the one leaving.
    curMainItemID = id;
    if (old) {
        // The old panel may still be sliding in; that tween must end here, or two would move its x
        // at once.
        engine::Tween::Kill(old);
        engine::Tween::LocalMoveX(old, kPanelOutX, kPanelSeconds)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete(engine::WeakCall(old, [](engine::Object& o) {
                engine::SendUpwards(o, "ResetAnim");
                o.SetActive(false);
            }));
    }
    // A sub-menu still sliding out from a moment ago would hide itself at the
    // end of that slide: stop it (without its end) before showing it again.
    engine::Tween::Kill(next);
    next->SetActive(true);
    engine::Tween::LocalMoveX(next, 0, kPanelSeconds).SetEase(engine::Ease::InQuad);
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(2);
    isShow = true;
    engine::Trace("car", "category " + std::to_string(id));
    RefreshMarks();
}

void DecoreXeMananger::AnimationChapter() {
    if (NVC* character = ChapterAnim.Get()) character->RandomAnim();
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVat();
    engine::Trace("car", "choice");
    // The first choice ends the scene's last stage (numbered after the wash's).
    if (RuaXeManager* wash = RuaXeManager::Get(); wash && !chosen) TraceCarStage(wash->DecorateStage(), "done");
    // Set after the stage trace, so later choices still animate the character but do not report
    // the stage as done again.
    chosen = true;
}

// Rebuilds the marks from nothing, so those of the panel just left do not remain. Choices are
// added before the category buttons, and choices that are not Free are passed over.
void DecoreXeMananger::RefreshMarks() {
    using toolkit::NextTouch;
    NextTouch::Clear(*this);
    if (engine::Object* panel = Panel(curMainItemID); panel && isShow)
        for (SubItem* choice : panel->GetComponentsInChildren<SubItem>(true))
            if (choice->Free()) NextTouch::Tap(*this, choice->GetObject());
    if (engine::Object* menu = mainMenu.Get())
        for (auto* button : menu->GetComponentsInChildren<engine::UiButton>(true)) NextTouch::Tap(*this, button->GetObject());
}

/*
 * Controls the dog dressing scene: the category menu, the sliding panels, the dog's reactions and
 * the marks for the next touch. OnStart places the dog, starts the delayed menu slide and sets the
 * first marks. After that, taps arrive in MainItemClick, which works from two shared values,
 * curMainItemID and isShow, and choices arrive in ChoiceMade. Both make the dog play a happy
 * animation and record how far the child has got.
 */
#include "games/dog/dog_care_manager.h"

#include "games/dog/animation_helper.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"
#include "platform/core/weak_call.h"
#include "platform/render/ui_button.h"
#include "shell/con_troller_sound.h"
#include "toolkit/choice/panel_slide.h"
#include "toolkit/choice/sub_item.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(DogCareManager)

engine::Handle<DogCareManager> DogCareManager::instance;

void DogCareManager::Describe(engine::TypeBuilder<DogCareManager>& t) {
    t.Field("mainMenu", &DogCareManager::mainMenu)
        .Field("panelSubMenu", &DogCareManager::panelSubMenu)
        .Field("MC", &DogCareManager::MC)
        .Field("target", &DogCareManager::target)
        .Field("panelRightTaget", &DogCareManager::panelRightTaget)
        .Operation("MainItemClick", [](DogCareManager& m, int id) { m.MainItemClick(id); })
        .Operation("PlayAnim", [](DogCareManager& m) { m.PlayAnim(); });
}

void DogCareManager::OnCreate() { instance = this; }

void DogCareManager::OnDestroy() {
    // Cleared only while it still points here, so a controller destroyed late does not wipe out a
    // newer one that has registered itself.
    if (instance.Get() == this) instance.Reset();
}

void DogCareManager::OnStart() {
    if (MC && target) MC->SetLocalPosition(target->LocalPosition());
    StartRoutine(StartGame());
    Reached(DogDecodeStage::Menu);
    RefreshMarks();
}

engine::Routine DogCareManager::StartGame() {
    // The two waits add up to the 2 s before the menu moves.
    co_await engine::Wait(1);
    co_await engine::Wait(1);
    engine::Object* menu = mainMenu.Get();
    if (!menu || !panelRightTaget) co_return;
    engine::Tween::Rewind(menu);
    engine::Tween::LocalMove(menu, panelRightTaget->LocalPosition(), kMenuSeconds)
        .SetEase(engine::Ease::InCubic)
        .OnComplete(engine::WeakCall(this, &DogCareManager::ScrollThrough));
}

void DogCareManager::ScrollThrough() { toolkit::ScrollMenuThrough(mainMenu.Get(), kScrollDelay, kScrollSeconds); }

void DogCareManager::MainItemClick(int id) {
    // Negative ids, ids past the end and empty entries are turned away before any state changes.
    // With three panels, 0 to 2 can pass and 3 is ignored.
    if (id < 0 || id >= int(panelSubMenu.size()) || !panelSubMenu[size_t(id)]) {
        engine::LogWarning("DogCareManager: no category " + std::to_string(id) + "; tap ignored");
        return;
    }
    engine::Object* current = curMainItemID >= 0 && curMainItemID < int(panelSubMenu.size())
                                  ? panelSubMenu[size_t(curMainItemID)].Get()
                                  : nullptr;
    // curMainItemID starts at 0 with isShow false, so a first tap on category 0 comes through here
    // and opens its panel without sound 2.
    if (id == curMainItemID) {
        isShow = !isShow;
        if (isShow) SlideIn(current);
        else SlideOut(current);
    } else {
        SlideOut(current);
        curMainItemID = id;
        SlideIn(panelSubMenu[size_t(id)].Get());
        if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(2);
        isShow = true;
    }
    engine::Trace("dog", "category " + std::to_string(curMainItemID) + (isShow ? " shown" : " hidden"));
    if (isShow) Reached(DogDecodeStage::Panel);
    PlayAnim();
    // Comes last because the marks are built from isShow and curMainItemID, which the tap has just
    // changed.
    RefreshMarks();
}

void DogCareManager::ChoiceMade(int) {
    Reached(DogDecodeStage::Choice);
    PlayAnim();
}

void DogCareManager::Reached(DogDecodeStage stage) {
    static constexpr const char* kNames[] = {"", "menu", "panel", "choice"};
    // Progress only moves forward: opening a panel (2) after a choice (3) returns here and leaves
    // no trace. `reached` starts at 0, so Menu (1) gets through.
    if (int(stage) <= int(reached)) return;
    reached = stage;
    engine::Trace("dog", "stage " + std::to_string(int(stage)) + " " + kNames[int(stage)]);
}

void DogCareManager::RefreshMarks() {
    using toolkit::NextTouch;
    // The old marks go first, or the choices of a panel that has just closed would stay marked.
    NextTouch::Clear(*this);
    if (isShow && curMainItemID >= 0 && curMainItemID < int(panelSubMenu.size()))
        if (engine::Object* panel = panelSubMenu[size_t(curMainItemID)].Get())
            for (SubItem* choice : panel->GetComponentsInChildren<SubItem>(true))
                if (choice->Free()) NextTouch::Tap(*this, choice->GetObject());
    if (engine::Object* menu = mainMenu.Get())
        for (auto* button : menu->GetComponentsInChildren<engine::UiButton>(true)) NextTouch::Tap(*this, button->GetObject());
}

void DogCareManager::SlideOut(engine::Object* panel) {
    toolkit::SlidePanelOut(panel, kPanelOutX, kPanelSeconds, engine::Ease::OutQuad);
}

void DogCareManager::SlideIn(engine::Object* panel) { toolkit::SlidePanelIn(panel, 0, kPanelSeconds, engine::Ease::InQuad); }

void DogCareManager::PlayAnim() {
    engine::Object* dog = MC.Get();
    // The upper bound is left out, so this gives 1 or 2, the two happy kinds; a 3 would send the
    // dog to idle.
    if (auto* helper = dog ? dog->GetComponent<AnimationHelper>() : nullptr) helper->PlayAnim(engine::Rng().Range(1, 3));
}

/*
 * Runs the room decoration scene: a timed opening, category panels that slide in and out, and a
 * room that fills up as choices are made. The opening is a chain: StarGame starts the walk and the
 * menu, and the ends of those tweens lead on to Arrived and ScrollThrough. Accepted presses in
 * MainItemClick and choices in ChoiceMade both end by redoing the touch marks. Whether a place is
 * filled is read from the room's active objects each time, while curMainItemID and isShow say
 * which panel is open.
 */
#include "games/roomdecor/decore_room_manager.h"

#include "games/dressup/nvc.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/render/particle_emitter.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"
#include "toolkit/choice/group_item_controller.h"
#include "toolkit/choice/panel_slide.h"
#include "toolkit/choice/sub_item.h"
#include "toolkit/choice/ui_group_item.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(DecoreRoomManager)

engine::Handle<DecoreRoomManager> DecoreRoomManager::instance;

namespace {
constexpr int kSwitchSound = 2;    // game[2]: a panel comes in
constexpr int kFurnishedSound = 3; // game[3]: the whole room is done
constexpr const char* kGreeting = "wave";
constexpr const char* kEmptyPlace = "Empty";
} // namespace

void DecoreRoomManager::Describe(engine::TypeBuilder<DecoreRoomManager>& t) {
    t.Field("mainMenu", &DecoreRoomManager::mainMenu)
        .Field("panelSubMenu", &DecoreRoomManager::panelSubMenu)
        .Field("MC", &DecoreRoomManager::MC)
        .Field("target", &DecoreRoomManager::target)
        .Field("categories", &DecoreRoomManager::categories)
        .Field("nextButton", &DecoreRoomManager::nextButton)
        .Field("celebration", &DecoreRoomManager::celebration)
        .Operation("MainItemClick", [](DecoreRoomManager& m, int id) { m.MainItemClick(id); });
}

void DecoreRoomManager::OnCreate() {
    instance = this;
    // The room as the child left it, from the first picture on.
    for (int k = 0; k < int(panelSubMenu.size()); ++k)
        if (GroupItemController* group = GroupOf(k)) group->ActivePreview();
    // Has to follow the previews: Filled looks at which variants are active, so an earlier call
    // would show "Empty" beside a restored choice.
    RefreshRoom();
    // Taken as the starting point, so that a room already complete when the scene opens doesn't
    // celebrate on the next choice.
    furnished = Furnished();
}

void DecoreRoomManager::OnDestroy() {
    // Another manager may have taken instance over by now, and its entry must stay.
    if (instance.Get() == this) instance.Reset();
}

void DecoreRoomManager::OnStart() {
    StartRoutine(StarGame());
    RefreshMarks();
}

// Counted from OnStart, the walk runs from 3 s to 4 s and the menu slides from 5 s to 5.5 s,
// because the second wait runs alongside the walk. Without a character or a target Arrived is not
// called, but the menu still comes.
engine::Routine DecoreRoomManager::StarGame() {
    co_await engine::Wait(kEnterDelay);
    if (engine::Object* mc = MC.Get(); mc && target)
        engine::Tween::LocalMove(mc, target->LocalPosition(), kWalkInSeconds)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete(engine::WeakCall(this, &DecoreRoomManager::Arrived));
    co_await engine::Wait(kMenuDelay);
    engine::Object* menu = mainMenu.Get();
    if (!menu) co_return;
    engine::Tween::Rewind(menu);
    engine::Tween::LocalMoveX(menu, kMenuX, kMenuSeconds)
        .SetEase(engine::Ease::InCubic)
        .OnComplete(engine::WeakCall(this, &DecoreRoomManager::ScrollThrough));
}

void DecoreRoomManager::Arrived() {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVatRa(1);
    StartRoutine(Greet());
    Reached(RoomDecorStage::Greeting);
    // It walks on whatever the child does meanwhile.
    if (engine::Object* mc = MC.Get())
        engine::Tween::LocalMoveX(mc, kWalkOffX, kWalkOffSeconds).SetEase(engine::Ease::OutSine).SetDelay(kWalkOffDelay);
}

engine::Routine DecoreRoomManager::Greet() {
    engine::Object* mc = MC.Get();
    engine::Skeleton* body = mc ? mc->GetComponent<engine::Skeleton>() : nullptr;
    if (!body || !body->HasAnimation(kGreeting)) co_return;
    body->PlayAnimation(0, kGreeting, false);
    co_await engine::Wait(body->Duration(kGreeting));
    // Back to rest, unless a choice has started another move meanwhile.
    mc = MC.Get();
    // Looked up again because the character may have been destroyed during the wait, which would
    // leave the old pointers dangling.
    body = mc ? mc->GetComponent<engine::Skeleton>() : nullptr;
    NVC* character = Character();
    if (body && body->CurrentAnimation() == kGreeting && character && !character->nameAim.empty())
        body->PlayAnimation(0, character->nameAim.front(), true);
}

void DecoreRoomManager::ScrollThrough() {
    Reached(RoomDecorStage::Menu);
    RefreshMarks();
    toolkit::ScrollMenuThrough(mainMenu.Get(), kScrollDelay, kScrollSeconds);
}

void DecoreRoomManager::MainItemClick(int id) {
    if (id < 0 || id >= int(panelSubMenu.size()) || !panelSubMenu[size_t(id)]) {
        engine::LogWarning("DecoreRoomManager: no category " + std::to_string(id) + "; press ignored");
        return;
    }
    engine::Object* current = curMainItemID >= 0 && curMainItemID < int(panelSubMenu.size())
                                  ? panelSubMenu[size_t(curMainItemID)].Get()
                                  : nullptr;
    const double now = GetWorld()->Time().time;
    // curMainItemID starts at 0 with isShow false, so a first press on category 0 takes this
    // branch and opens without the switch sound.
    if (id == curMainItemID) {
        // For a panel opened at 10.0 s, a press at 10.3 s is ignored and one at 10.6 s closes it.
        // While isShow is false the time isn't tested, so a closing panel can be reopened at once.
        if (isShow && slideInStarted >= 0 && now - slideInStarted < kPanelSeconds) {
            engine::Log("DecoreRoomManager: category " + std::to_string(id) + " is still opening; press ignored");
            return;
        }
        isShow = !isShow;
        if (isShow) SlideIn(current);
        else SlideOut(current);
    } else {
        SlideOut(current);
        curMainItemID = id;
        SlideIn(panelSubMenu[size_t(id)].Get());
        if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(kSwitchSound);
        isShow = true;
    }
    engine::Trace("roomdecor", "category " + std::to_string(curMainItemID) + (isShow ? " shown" : " hidden"));
    if (isShow) Reached(RoomDecorStage::Panel);
    RefreshMarks();
}

void DecoreRoomManager::SlideOut(engine::Object* panel) {
    toolkit::SlidePanelOut(panel, kPanelOutX, kPanelSeconds, engine::Ease::OutQuad);
}

void DecoreRoomManager::SlideIn(engine::Object* panel) {
    if (!panel) return;
    toolkit::SlidePanelIn(panel, 0, kPanelSeconds, engine::Ease::InQuad);
    slideInStarted = GetWorld()->Time().time;
}

void DecoreRoomManager::ChoiceMade(int) {
    RefreshRoom();
    Reached(RoomDecorStage::Choice);
    if (NVC* character = Character()) character->RandomAnim();
    // furnished is set here and not cleared again, so the celebration plays at most once for this
    // manager, even if a place is emptied and refilled later.
    if (!furnished && Furnished()) {
        furnished = true;
        Reached(RoomDecorStage::Furnished);
        if (engine::Object* c = celebration.Get())
            if (auto* burst = c->GetComponent<engine::ParticleEmitter>()) burst->Play();
        if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(kFurnishedSound);
    }
    RefreshMarks();
}

GroupItemController* DecoreRoomManager::GroupOf(int category) const {
    if (category < 0 || category >= int(panelSubMenu.size())) return nullptr;
    engine::Object* panel = panelSubMenu[size_t(category)].Get();
    auto* choices = panel ? panel->GetComponent<UIGroupItem>() : nullptr;
    engine::Object* receiver = choices ? choices->ObjectCall.Get() : nullptr;
    return receiver ? receiver->GetComponent<GroupItemController>() : nullptr;
}

bool DecoreRoomManager::Filled(int category) const {
    GroupItemController* group = GroupOf(category);
    // Counting it as filled keeps its button out of the marks for empty places.
    if (!group) return true; // nothing to fill
    for (auto& variant : group->listItem)
        if (variant && variant->ActiveSelf()) return true;
    return false;
}

bool DecoreRoomManager::Furnished() const {
    // Keeps a room with no groups at all from counting as done. With three panels, one of them
    // without a group, the result is true once the other two are filled.
    bool any = false;
    for (int k = 0; k < int(panelSubMenu.size()); ++k) {
        if (!GroupOf(k)) continue;
        if (!Filled(k)) return false;
        any = true;
    }
    return any;
}

void DecoreRoomManager::RefreshRoom() {
    for (int k = 0; k < int(panelSubMenu.size()); ++k)
        if (GroupItemController* group = GroupOf(k))
            if (engine::Object* empty = group->GetObject().Find(kEmptyPlace)) empty->SetActive(!Filled(k));
}

void DecoreRoomManager::RefreshMarks() {
    using toolkit::NextTouch;
    NextTouch::Clear(*this);
    auto markChoices = [this] {
        if (engine::Object* panel = panelSubMenu[size_t(curMainItemID)].Get())
            for (SubItem* choice : panel->GetComponentsInChildren<SubItem>(true))
                if (choice->Free()) NextTouch::Tap(*this, choice->GetObject());
    };
    auto markCategories = [this](bool filled) {
        for (int k = 0; k < int(categories.size()); ++k)
            if (engine::Object* button = categories[size_t(k)].Get(); button && Filled(k) == filled)
                NextTouch::Tap(*this, *button);
    };
    const bool open = isShow && curMainItemID >= 0 && curMainItemID < int(panelSubMenu.size());
    // An open panel whose place is empty has its choices marked first; one already filled has them
    // marked after the next button and the empty categories. The next button can't be marked in
    // the first case, because an unfilled group makes Furnished false.
    const bool openAndEmpty = open && !Filled(curMainItemID);
    if (openAndEmpty) markChoices();
    if (Furnished())
        if (engine::Object* next = nextButton.Get()) NextTouch::Tap(*this, *next);
    markCategories(false);
    if (open && !openAndEmpty) markChoices();
    markCategories(true);
}

void DecoreRoomManager::Reached(RoomDecorStage stage) {
    // Indexed by the stage's number, so the names must keep the enum's order; the empty entry
    // stands for 0, the value before any stage.
    static constexpr const char* kNames[] = {"", "greeting", "menu", "panel", "choice", "furnished"};
    // Stages only go forward. If a panel is opened while the menu is still sliding in, stage 3 is
    // recorded and the later call for stage 2 does nothing.
    if (int(stage) <= int(reached)) return;
    reached = stage;
    engine::Trace("roomdecor", "stage " + std::to_string(int(stage)) + " " + kNames[int(stage)]);
}

NVC* DecoreRoomManager::Character() const {
    engine::Object* mc = MC.Get();
    return mc ? mc->GetComponent<NVC>() : nullptr;
}

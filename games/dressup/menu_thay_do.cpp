/*
 * Runs a wardrobe menu that shows one category bar at a time, with a camera that moves between a
 * body view and a face view. SelectBar swaps the bars and sets the targets; OnUpdate then eases
 * the bar and the camera towards them frame by frame. baSelect holds the bar on show, and the tab
 * rings and the next-touch hint are both worked out from it, so it has to be set before they are
 * refreshed. The hint alternates: a piece in the shown bar, then, once one is chosen, the next
 * tab.
 */
#include "games/dressup/menu_thay_do.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "games/dressup/item_menu.h"
#include "shell/con_troller_sound.h"
#include "toolkit/base_button/base_button.h"
#include "toolkit/next_touch.h"

namespace {
// Closer than this, a slide or a zoom has arrived (it would otherwise creep
// towards its end for ever).
constexpr float kArrived = 0.001f;     // camera size
constexpr float kBarArrived = 0.1f;   // design pixels

// Covers a share of the remaining distance each call, so motion slows as it nears the end. At a
// share of 0.1, going from 5 to 3 gives 4.8. The clamp keeps a long frame from overshooting.
float Follow(float from, float to, float dt) {
    return from + (to - from) * std::clamp(dt * MenuThayDo::kFollow, 0.0f, 1.0f);
}

void PlayGame(int id) {
    if (ConTrollerSound* s = ConTrollerSound::Sound()) s->callSoundGame(id);
}
} // namespace

ENGINE_DEFINE_COMPONENT(MenuThayDo)
void MenuThayDo::Describe(engine::TypeBuilder<MenuThayDo>& t) {
    t.Field("effect", &MenuThayDo::effect)
        .Field("posShowMenu", &MenuThayDo::posShowMenu)
        .Field("barMenu", &MenuThayDo::barMenu)
        .Field("posShowBar", &MenuThayDo::posShowBar)
        .Field("posHideBar", &MenuThayDo::posHideBar)
        .Field("barSelect", &MenuThayDo::barSelect)
        .Field("camera", &MenuThayDo::camera)
        .Operation("SelectBar", [](MenuThayDo& m, int id) { m.SelectBar(id); });
}

void MenuThayDo::OnStart() {
    PlayGame(2);
    PlayGame(2);
    if (!camera) camera = engine::Camera::MainOf(*GetWorld());
    // The scene's view from its first frame: the camera is the host's, which
    // shows a wider world until a scene frames its own.
    if (engine::Camera* cam = camera.Get()) {
        // Size and height are set at once rather than eased, so Zoom finds the size already at its
        // body value and leaves the camera alone.
        cam->orthographicSize = kBodySize;
        engine::Vec3 p = cam->GetObject().Position();
        cam->GetObject().SetPosition({p.x, kBodyY, p.z});
    }
    if (barMenu && posShowMenu)
        engine::Tween::LocalMove(barMenu.Get(), posShowMenu->LocalPosition(), kEntrySeconds).SetEase(engine::Ease::OutBack);
    if (barSelect.empty() || !barSelect.front()) {
        engine::LogWarning("MenuThayDo: " + GetObject().Path() + " has no first category bar");
        return;
    }
    // All bars go off before the first goes on, so whatever the scene left active, one bar shows.
    for (auto& bar : barSelect)
        if (bar) bar->SetActive(false);
    baSelect = barSelect.front();
    baSelect->SetActive(true);
    engine::Trace("dressing", "stage 1 " + baSelect->Name());
    if (posShowBar)
        engine::Tween::LocalMove(baSelect.Get(), posShowBar->LocalPosition(), kEntrySeconds).SetEase(engine::Ease::OutBack);
    ShowChosenTab();
    MarkAPiece();
}

// Tabs and bars are paired by index: child i of barMenu stands for barSelect[i]. With no bar shown
// the index is -1 and every ring goes off.
void MenuThayDo::ShowChosenTab() {
    if (!barMenu) return;
    const int shown = ShownBar();
    for (int i = 0; i < barMenu->ChildCount(); ++i)
        if (engine::Object* ring = barMenu->Child(i)->Find("Chosen")) ring->SetActive(i == shown);
}

// Hints at the first unlocked piece of the shown bar that has not been chosen yet. The old hint is
// cleared first, so a bar with nothing but locked pieces ends up without one.
void MenuThayDo::MarkAPiece() {
    toolkit::NextTouch::Clear(*this);
    engine::Object* bar = baSelect.Get();
    if (!bar) return;
    engine::Object* first = nullptr;
    for (ItemMenu* item : bar->GetComponentsInChildren<ItemMenu>()) {
        engine::Object& o = item->GetObject();
        if (BaseButton* lock = o.GetComponent<BaseButton>(); lock && lock->Locked()) continue;
        if (!first) first = &o;
        if (std::find(chosenPieces.begin(), chosenPieces.end(), engine::Handle<engine::Object>(&o)) == chosenPieces.end()) {
            toolkit::NextTouch::Tap(*this, o);
            return;
        }
    }
    if (first) toolkit::NextTouch::Tap(*this, *first); // every piece tried: the first again
}

void MenuThayDo::ItemChosen(ItemMenu& item) {
    // A piece chosen twice is listed twice, which changes nothing, as the list is only searched
    // for whether a piece occurs.
    chosenPieces.push_back(&item.GetObject());
    const int shown = ShownBar();
    engine::Trace("dressing", "stage " + std::to_string(shown + 1) + " done");
    if (!barMenu || shown < 0 || barMenu->ChildCount() == 0) return;
    // Wraps round after the last tab: with 5 tabs and bar 4 shown, (4 + 1) % 5 leads back to tab
    // 0. The child count was tested above because a remainder by zero is undefined.
    engine::Object* next = barMenu->Child((shown + 1) % barMenu->ChildCount());
    toolkit::NextTouch::Clear(*this);
    if (next) toolkit::NextTouch::Tap(*this, *next);
}

int MenuThayDo::ShownBar() const {
    // Empty slots are skipped, otherwise an unset baSelect could match one.
    for (size_t i = 0; i < barSelect.size(); ++i)
        if (barSelect[i] && barSelect[i] == baSelect) return int(i);
    return -1;
}

void MenuThayDo::SelectBar(int id) {
    // Taps during the block are dropped, not queued.
    if (blockClick || id < 0 || size_t(id) >= barSelect.size() || !barSelect[size_t(id)]) return;
    engine::Object* bar = barSelect[size_t(id)].Get();
    if (bar == baSelect.Get() && bar->ActiveSelf()) return;
    blockClick = true;
    checkZom = id == kFaceBarA || id == kFaceBarB;
    if (engine::Object* shown = baSelect.Get()) {
        // The slide is stopped before the bar is parked, or it would go on moving the hidden bar
        // away from posHideBar, where its next entry starts.
        engine::Tween::Kill(shown);
        shown->SetActive(false);
        if (posHideBar) shown->SetLocalPosition(posHideBar->LocalPosition());
    }
    PlayGame(2);
    engine::Tween::Kill(bar); // a bar leaving its entry slide starts from where it is
    bar->SetActive(true);
    baSelect = bar;
    barmove = bar;
    MoveBar = true;
    StartRoutine(onClick());
    engine::Trace("dressing", "stage " + std::to_string(id + 1) + " " + bar->Name());
    ShowChosenTab();
    MarkAPiece();
}

// Reopens SelectBar after the pause; until then blockClick turns every call away.
engine::Routine MenuThayDo::onClick() {
    co_await engine::Wait(kBlockSeconds);
    blockClick = false;
}

void MenuThayDo::OnUpdate() {
    const float dt = GetWorld()->Time().deltaTime;
    if (MoveBar) {
        engine::Object* bar = barmove.Get();
        // If the bar or its target has gone, the slide is given up rather than retried each frame.
        if (!bar || !posShowBar) {
            MoveBar = false;
        } else {
            engine::Vec3 p = bar->LocalPosition();
            const float target = posShowBar->LocalPosition().x;
            // Only x is eased; y stays as it was where the bar was parked.
            p.x = Follow(p.x, target, dt);
            p.z = 0;
            if (std::fabs(p.x - target) < kBarArrived) p.x = target, MoveBar = false;
            bar->SetLocalPosition(p);
        }
    }
    Zoom(dt);
}

void MenuThayDo::Zoom(float dt) {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    const float size = checkZom ? kFaceSize : kBodySize;
    const float y = checkZom ? kFaceY : kBodyY;
    // Done before the early return below, so a new target is noted even on a frame when the size
    // already matches.
    if (y != zoomTargetY) zoomTargetY = y, zoomTweenStarted = false;
    if (cam->orthographicSize == size) return;
    cam->orthographicSize = Follow(cam->orthographicSize, size, dt);
    if (std::fabs(cam->orthographicSize - size) < kArrived) cam->orthographicSize = size;
    // One tween of the camera's height per change of target.
    if (!zoomTweenStarted) {
        zoomTweenStarted = true;
        // Ends a height move still heading for the previous view, so that two tweens do not pull
        // on the camera at once.
        engine::Tween::Kill(&cam->GetObject());
        engine::Tween::LocalMoveY(&cam->GetObject(), y, kCameraYSeconds);
    }
}

// The sound plays even when no effect is set or none could be created.
void MenuThayDo::InsEffect(float x, float y) {
    if (effect)
        if (engine::Object* fx = GetWorld()->Instantiate(*effect, engine::Vec3{x, y, 0})) fx->SetActive(true);
    if (ConTrollerSound* s = ConTrollerSound::Sound()) s->callSoundNhanVat();
}

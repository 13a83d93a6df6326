/*
 * Keeps one back-key handler alive across scenes and runs the exit box. OnCreate() claims the
 * static handle or removes a duplicate, OnStart() makes the holder persistent, and OnUpdate()
 * hands a back press to Back(), which stops at the first step that takes it. The box's No button
 * removes the box without telling the keeper, so whether a box is open is read from the object
 * itself. The world's time scale is shared by the keeper, the No button and PauseGameTime.
 */
#include "shell/home_box_exit.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "shell/back_closes.h"
#include "shell/back_key.h"
#include "shell/home_buttons.h"
#include "shell/loading.h"
#include "shell/scene_names.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(Home_BoxExit)
ENGINE_DEFINE_COMPONENT(Home_Button_No)
ENGINE_DEFINE_COMPONENT(Home_Button_Yes)
ENGINE_DEFINE_COMPONENT(PauseGameTime)

engine::Handle<Home_BoxExit> Home_BoxExit::live;

void Home_BoxExit::Describe(engine::TypeBuilder<Home_BoxExit>& t) {
    t.Field("boxExit", &Home_BoxExit::boxExit)
        .Operation("Open", [](Home_BoxExit& b) { b.Open(); })
        .Operation("Close", [](Home_BoxExit& b) { b.Close(); })
        .Operation("Back", [](Home_BoxExit& b) { b.Back(); });
}

void Home_Button_No::Describe(engine::TypeBuilder<Home_Button_No>& t) {
    t.Field("boxExit", &Home_Button_No::boxExit).Operation("click", [](Home_Button_No& b) { b.Click(); });
}

void Home_Button_Yes::Describe(engine::TypeBuilder<Home_Button_Yes>& t) {
    t.Operation("click", [](Home_Button_Yes& b) { b.Click(); });
}

void PauseGameTime::Describe(engine::TypeBuilder<PauseGameTime>&) {}

void Home_BoxExit::OnCreate() {
    // The first scene may open again; one keeper answers the back key.
    if (Home_BoxExit* other = live.Get(); other && other != this && !other->GetObject().DestroyQueued()) {
        engine::Log("Home_BoxExit: one is already kept for this run; this copy removes itself");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    live = this;
}

void Home_BoxExit::OnStart() {
    // A duplicate that queued its own destruction in OnCreate() may still get here; it must not be
    // kept across scenes.
    if (live.Get() != this) return;
    GetWorld()->KeepAcrossScenes(GetObject().Root());
    if (!boxExit) engine::LogWarning("Home_BoxExit: no BoxExit template; the back key opens nothing");
}

// Destruction waits for the end of the frame, so obj can still resolve after No was pressed. The
// queued test makes the box count as shut at once.
bool Home_BoxExit::IsOpen() const { return obj && !obj->DestroyQueued(); }

bool Home_BoxExit::CheckSceneShow() const {
    engine::Scene* active = GetWorld()->ActiveScene();
    return active && SceneNames::IsMenu(active->Name());
}

void Home_BoxExit::OnUpdate() {
    if (live.Get() == this && BackKeyPressed(*GetWorld())) Back();
}

void Home_BoxExit::Back() {
    engine::World& world = *GetWorld();
    // The dialog is asked only when no ad took the key, so one press does not act on both.
    if (ShellServices::BackOnAd() || ShellServices::BackOnDialog(world)) return;
    if (IsOpen()) {
        Close();
        return;
    }
    // Comes after the exit box: with a box and a popup both showing, the first press closes the
    // box and the second the popup.
    if (BackCloses* popup = BackCloses::Topmost(world)) {
        popup->Close();
        return;
    }
    // Stands ahead of the menu and home-button cases, so a press during loading neither opens the
    // box nor starts another scene change.
    if (Loading::Showing(world)) return;
    if (CheckSceneShow()) {
        Open();
        return;
    }
    // An activity (or the host's retry panel): its own home button.
    for (HomeLv* home : world.FindObjectsOfType<HomeLv>())
        if (ButtonAction::PressEnabled(home->GetObject())) {
            // Home buttons that take no presses are passed over, and the loop ends at the first
            // click, so one key press starts one exit.
            home->click();
            return;
        }
}

void Home_BoxExit::Open() {
    // Opening twice would overwrite obj and lose track of the first box.
    if (IsOpen() || !boxExit) return;
    engine::World& world = *GetWorld();
    engine::Camera* camera = engine::Camera::MainOf(world);
    // The copy is parented to the camera, so the position set below is relative to it; without a
    // main camera the copy gets no parent.
    engine::Object* copy = world.Instantiate(*boxExit, camera ? &camera->GetObject() : nullptr);
    copy->SetLocalPosition({0, 0, -9});
    obj = copy;
}

void Home_BoxExit::Close() {
    if (engine::Object* box = obj.Get()) {
        box->SetActive(false); // gone from view and input now, destroyed at the end of the frame
        GetWorld()->Destroy(box);
    }
    // This and the next step run even when the box is already gone, so Close() can be called with
    // nothing open and still leaves the time scale at 1.
    obj.Reset();
    GetWorld()->SetTimeScale(1);
}

void Home_Button_No::Click() {
    engine::World& world = *GetWorld();
    // Done before the handle is tested, so a button with no box assigned still sets time running.
    world.SetTimeScale(1);
    if (engine::Object* box = boxExit.Get()) {
        box->SetActive(false);
        world.Destroy(box);
    }
}

void Home_Button_Yes::Click() { GetWorld()->Quit(); }

void PauseGameTime::OnEnable() { GetWorld()->SetTimeScale(0); }

void PauseGameTime::OnDisable() {
    // Sets a fixed 1, not the scale found in OnEnable(), so an earlier slow or fast setting is not
    // restored. The null test covers a disable that arrives when there is no world.
    if (engine::World* world = GetWorld()) world->SetTimeScale(1);
}

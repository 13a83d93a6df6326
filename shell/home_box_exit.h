#pragma once
// The exit box of the two menus, and the back key everywhere. Home_BoxExit
// lives for the whole run (the first scene makes it) and answers the key:
// a full-screen ad takes it first (closed once it may be), then a services
// dialog (the parental gate, cancelled), then an open box
// closes, then the popup on top closes (BackCloses); on a loading screen the
// key does nothing; on "home" and "select" it opens the box ("BoxExit"
// template) under the main camera; inside an activity it does what the
// activity's home button does. In the
// box, No closes it and Yes quits the app. Whatever paused the game while the
// box was open, closing it by either way sets the game-time scale back to 1.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "shell/button_action.h"

class Home_BoxExit : public engine::Component {
    ENGINE_COMPONENT(Home_BoxExit, engine::Component)

public:
    static engine::Handle<Home_BoxExit> live; // the run's one box keeper

    engine::TemplateRef boxExit;       // the "BoxExit" template
    engine::Handle<engine::Object> obj; // the open box, or none

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // The active scene is one of the menus.
    bool CheckSceneShow() const;
    // A box is shown (closed by No counts as shut from that moment).
    bool IsOpen() const;
    void Open();
    void Close();
    // What the back key does now.
    void Back();
};

// No: closes the box it sits in.
class Home_Button_No : public ButtonAction {
    ENGINE_COMPONENT(Home_Button_No, ButtonAction)

public:
    engine::Handle<engine::Object> boxExit; // the box's root

    void Pressed() override { Click(); }
    void Click();
};

// Yes: ends the app.
class Home_Button_Yes : public ButtonAction {
    ENGINE_COMPONENT(Home_Button_Yes, ButtonAction)

public:
    void Pressed() override { Click(); }
    void Click();
};

// Holds the game-time scale at 0 while its object is active (the open box),
// and gives 1 back when it goes.
class PauseGameTime : public engine::Component {
    ENGINE_COMPONENT(PauseGameTime, engine::Component)

public:
    void OnEnable() override;
    void OnDisable() override;
};

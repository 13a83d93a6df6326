/*
 * Gives the input tests a world to act in and a recorder for what its objects hear. A test injects
 * pointer or key events into the input system, runs a frame to have them handled, then reads
 * either the system's polled state or the log of a probe. Areas in the world and interface
 * rectangles both carry a probe, so one helper reads either kind. Nothing is delivered at the
 * moment of injection, so checks belong after the frame.
 */
#pragma once
// Test helpers: a component that writes down the pointer events its object
// hears, an interface widget, and a world with an input system.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_event.h"
#include "platform/input/pointer_target.h"
#include "platform/physics/contact_area.h"
#include "platform/physics/physics_system.h"

namespace inputtest {

using Log = std::vector<std::string>;

class PointerProbe : public engine::Component {
public:
    Log log;
    std::vector<engine::PointerEvent> events;
    std::function<void(const std::string&)> react;
    void OnPointerDown(const engine::PointerEvent& e) override { Note("down", e); }
    void OnPointerDrag(const engine::PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const engine::PointerEvent& e) override { Note("click", e); }

private:
    // The event is stored before react runs, so a handler that throws still leaves its entry in
    // log and events. Both vectors grow together: log[i] names the kind of events[i] until a test
    // clears one of them.
    void Note(const std::string& what, const engine::PointerEvent& e) {
        log.push_back(what);
        events.push_back(e);
        if (react) react(what);
    }
};

// An interface rectangle in design units with a draw order.
class TestWidget : public engine::Component, public engine::PointerTarget {
public:
    float left = 0, top = 0, width = 0, height = 0;
    int order = 0;
    bool HitTest(engine::Vec2 screen, const engine::CameraView& view, int& outOrder) const override {
        engine::Vec2 d = view.ScreenToDesign(screen);
        // Set on a miss too, so only the return value says whether the widget was hit. Edges count
        // as inside: left 100 with width 200 takes x from 100 to 300.
        outOrder = order;
        return d.x >= left && d.x <= left + width && d.y >= top && d.y <= top + height;
    }
};

class InputTest : public ::testing::Test {
protected:
    engine::World world;
    engine::InputSystem& input;
    // The reference is bound to the system of this world, which works because world is declared
    // first and so is built first.
    InputTest() : input(engine::InputSystem::Of(world)) { world.CreateScene("Test"); }

    // An object at a world point with a box area and a PointerProbe.
    engine::Object* Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size = {1, 1}) {
        engine::Object* o = world.CreateObject(name);
        o->SetLocalPosition(pos);
        o->AddComponent<engine::BoxArea>()->size = size;
        o->AddComponent<PointerProbe>();
        return o;
    }
    engine::Object* Widget(const std::string& name, float left, float top, float w, float h, int order = 0) {
        engine::Object* o = world.CreateObject(name);
        auto* widget = o->AddComponent<TestWidget>();
        widget->left = left;
        widget->top = top;
        widget->width = w;
        widget->height = h;
        widget->order = order;
        o->AddComponent<PointerProbe>();
        return o;
    }
    static PointerProbe& P(engine::Object* o) { return *o->GetComponent<PointerProbe>(); }
    void Frame() { world.Step(1 / 60.0f); }
};

} // namespace inputtest

#pragma once
// Test helpers: a component that writes down the contact events its object
// hears, and a world with one scene.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/physics/physics_system.h"

namespace physicstest {

// Writes "enter B", "stay B", "exit B" (B: the other area's object name), and
// runs an optional reaction after writing.
class Probe : public engine::Component {
public:
    std::vector<std::string> log;
    std::function<void(const std::string& event, engine::ContactArea& other)> react;

    void OnContactEnter(engine::ContactArea& o) override { Note("enter", o); }
    void OnContactStay(engine::ContactArea& o) override { Note("stay", o); }
    void OnContactExit(engine::ContactArea& o) override { Note("exit", o); }
    int Count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }

private:
    void Note(const std::string& what, engine::ContactArea& o) {
        log.push_back(what + " " + o.GetObject().Name());
        if (react) react(what, o);
    }
};

using Log = std::vector<std::string>;

class WorldTest : public ::testing::Test {
protected:
    engine::World world;
    WorldTest() { world.CreateScene("Test"); }

    // An object at pos with a box area of the given size and a Probe.
    engine::Object* Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size = {1, 1},
                        engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->SetLocalPosition(pos);
        o->AddComponent<engine::BoxArea>()->size = size;
        o->AddComponent<Probe>();
        return o;
    }
    engine::Object* Circle(const std::string& name, engine::Vec2 pos, float radius) {
        engine::Object* o = world.CreateObject(name);
        o->SetLocalPosition(pos);
        o->AddComponent<engine::CircleArea>()->radius = radius;
        o->AddComponent<Probe>();
        return o;
    }
    static Probe& P(engine::Object* o) { return *o->GetComponent<Probe>(); }
    static engine::ContactArea& A(engine::Object* o) { return *o->GetComponent<engine::ContactArea>(); }
    // One frame holding exactly one physics step.
    void StepOnce() { world.Step(0.02f); }
    engine::PhysicsSystem& Physics() { return engine::PhysicsSystem::Of(world); }
};

} // namespace physicstest

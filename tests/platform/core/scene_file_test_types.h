#pragma once
// Component types that exist only for the scene file tests: one field of
// every kind the loader fills, a counter with named operations to wire
// events to, a tap target, a spawner of templates and a timer.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace scenefiletest {

enum class Mood { Calm, Happy, Sleepy };

// "type:label:hook" lines, e.g. "TestGadget:g1:create".
std::vector<std::string>& HookJournal();

class TestCounter : public engine::Component {
    ENGINE_COMPONENT(TestCounter, engine::Component)
public:
    int total = 0;
    std::vector<int> received;
};

class TestGadget : public engine::Component {
    ENGINE_COMPONENT(TestGadget, engine::Component)
public:
    bool on = false;
    int count = 3;
    float speed = 1.5f;
    std::string label = "gadget";
    engine::Vec2 offset{0.5f, 0.5f};
    engine::Vec3 target{};
    engine::Color tint = engine::Color::White();
    Mood mood = Mood::Calm;
    engine::Handle<engine::Object> buddy;
    engine::Handle<TestCounter> counter;
    engine::TemplateRef effect;
    std::vector<engine::Handle<engine::Object>> stops;
    std::vector<engine::Vec2> path;
    std::vector<engine::Color> palette;
    std::vector<int> steps{9};
    engine::Event<int> onFire;
    engine::Event<> onDone;

    // What OnCreate saw: references are set before any hook runs.
    bool buddyAtCreate = false;
    bool counterAtCreate = false;
    void OnCreate() override;
    void OnStart() override;
};

// A tap target of the given size centred on its object; the tests' pointer
// injector sends taps to it.
class TestButton : public engine::Component {
    ENGINE_COMPONENT(TestButton, engine::Component)
public:
    engine::Vec2 size{1, 1};
    engine::Event<> onTap;
    bool Contains(engine::Vec2 worldPoint) const;
};

// Copies its template under parent (or at the root) on "Spawn".
class TestSpawner : public engine::Component {
    ENGINE_COMPONENT(TestSpawner, engine::Component)
public:
    engine::TemplateRef prefab;
    engine::Handle<engine::Object> parent;
    engine::Vec3 at{};
    std::vector<engine::Handle<engine::Object>> spawned;
    void Spawn();
};

// Fires onElapsed once, seconds after its first frame.
class TestTimer : public engine::Component {
    ENGINE_COMPONENT(TestTimer, engine::Component)
public:
    float seconds = 1;
    engine::Event<> onElapsed;
    void OnStart() override;
};

// Cannot be made from data.
class TestAbstract : public engine::Component {
    ENGINE_COMPONENT(TestAbstract, engine::Component)
public:
    virtual void Nothing() = 0;
};

void RegisterSceneFileTestTypes();

// Stands in for the pointer module: taps queued by a test reach the first
// enabled TestButton under them at the start of the next frame.
class TapInjector : public engine::System {
public:
    void Tap(engine::Vec2 worldPoint) { taps.push_back(worldPoint); }
    void Run(engine::Phase phase, engine::World& world) override;

private:
    std::vector<engine::Vec2> taps;
};

} // namespace scenefiletest

/*
 * Implements the components that the scene tests load, wire together and play. Each Describe binds
 * the names used in data to members and operations, so events set up in a file can call them. A
 * typical path starts with a queued tap, which TapInjector turns into a button's onTap, and that
 * event may reach a gadget, a counter or a spawner. Gadget hooks also write to one journal shared
 * by the whole process, which tests clear before relying on it. The types must be registered
 * before a scene that uses them is loaded.
 */
#include "tests/platform/core/scene_file_test_types.h"

#include <cmath>

#include "platform/core/routine.h"
#include "platform/core/type_builder.h"

using namespace engine;

ENGINE_ENUM_NAMES(scenefiletest::Mood, {scenefiletest::Mood::Calm, "Calm"}, {scenefiletest::Mood::Happy, "Happy"},
                  {scenefiletest::Mood::Sleepy, "Sleepy"})

namespace scenefiletest {

// Created on first use and kept until the process ends, so lines pile up across tests until one
// clears them.
std::vector<std::string>& HookJournal() {
    static std::vector<std::string> j;
    return j;
}

ENGINE_DEFINE_COMPONENT(TestCounter)
void TestCounter::Describe(TypeBuilder<TestCounter>& t) {
    // received is left out of the description: it is a record for the tests, in call order, and
    // Reset does not clear it.
    t.Field("total", &TestCounter::total)
        .Operation("Add", [](TestCounter& c, int n) {
            c.total += n;
            c.received.push_back(n);
        })
        .Operation("Reset", [](TestCounter& c) { c.total = 0; });
}

ENGINE_DEFINE_COMPONENT(TestGadget)
void TestGadget::Describe(TypeBuilder<TestGadget>& t) {
    t.Field("on", &TestGadget::on)
        .Field("count", &TestGadget::count)
        .Field("speed", &TestGadget::speed)
        .Field("label", &TestGadget::label)
        .Field("offset", &TestGadget::offset)
        .Field("target", &TestGadget::target)
        .Field("tint", &TestGadget::tint)
        .Field("mood", &TestGadget::mood)
        .Field("buddy", &TestGadget::buddy)
        .Field("counter", &TestGadget::counter)
        .Field("effect", &TestGadget::effect)
        .Field("stops", &TestGadget::stops)
        .Field("path", &TestGadget::path)
        .Field("palette", &TestGadget::palette)
        .Field("steps", &TestGadget::steps)
        .Field("onFire", &TestGadget::onFire)
        .Field("onDone", &TestGadget::onDone)
        .Operation("Fire", [](TestGadget& g, int n) { g.onFire.Invoke(n); })
        .Operation("Done", [](TestGadget& g) { g.onDone.Invoke(); });
}

// Takes note of the references now, because a test looking later could not tell whether they were
// set before this hook.
void TestGadget::OnCreate() {
    buddyAtCreate = bool(buddy);
    counterAtCreate = bool(counter);
    HookJournal().push_back("TestGadget:" + label + ":create");
}

void TestGadget::OnStart() { HookJournal().push_back("TestGadget:" + label + ":start"); }

ENGINE_DEFINE_COMPONENT(TestButton)
void TestButton::Describe(TypeBuilder<TestButton>& t) {
    t.Field("size", &TestButton::size).Field("onTap", &TestButton::onTap);
}

// Edges count as hits, and z, rotation and scale are ignored. With the default size at (5, 0, 0),
// x from 4.5 to 5.5 is inside.
bool TestButton::Contains(Vec2 p) const {
    Vec3 c = GetObject().Position();
    return std::fabs(p.x - c.x) <= size.x / 2 && std::fabs(p.y - c.y) <= size.y / 2;
}

ENGINE_DEFINE_COMPONENT(TestSpawner)
void TestSpawner::Describe(TypeBuilder<TestSpawner>& t) {
    t.Field("prefab", &TestSpawner::prefab)
        .Field("parent", &TestSpawner::parent)
        .Field("at", &TestSpawner::at)
        .Operation("Spawn", [](TestSpawner& s) { s.Spawn(); });
}

// Without a template or a world this does nothing, and spawned stays unchanged.
void TestSpawner::Spawn() {
    if (!prefab) return;
    World* w = GetWorld();
    if (!w) return;
    spawned.emplace_back(w->Instantiate(*prefab, at, parent.Get()));
}

ENGINE_DEFINE_COMPONENT(TestTimer)
void TestTimer::Describe(TypeBuilder<TestTimer>& t) {
    t.Field("seconds", &TestTimer::seconds).Field("onElapsed", &TestTimer::onElapsed);
}

// The coroutine holds a reference to the timer, not a copy, so the timer must still exist when the
// wait ends.
static Routine FireAfter(TestTimer& timer) {
    co_await Wait(timer.seconds);
    timer.onElapsed.Invoke();
}

void TestTimer::OnStart() { StartRoutine(FireAfter(*this)); }

ENGINE_DEFINE_COMPONENT(TestAbstract)
void TestAbstract::Describe(TypeBuilder<TestAbstract>&) {}

void RegisterSceneFileTestTypes() {
    RegisterType<TestCounter>();
    RegisterType<TestGadget>();
    RegisterType<TestButton>();
    RegisterType<TestSpawner>();
    RegisterType<TestTimer>();
    RegisterType<TestAbstract>();
}

void TapInjector::Run(Phase phase, World& world) {
    if (phase != Phase::Input) return;
    std::vector<Vec2> now;
    // Emptying the queue first means a tap queued by a handler waits for the next frame and does
    // not disturb this loop.
    now.swap(taps);
    for (Vec2 p : now)
        for (TestButton* b : world.FindObjectsOfType<TestButton>())
            if (b->Contains(p)) {
                b->onTap.Invoke();
                // One tap fires one button, even where several overlap. Leaving here also means
                // the list is not walked further after a handler that may have spawned objects.
                break;
            }
}

} // namespace scenefiletest

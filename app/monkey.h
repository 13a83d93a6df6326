#pragma once
// Random play for robustness runs: `mirel --headless --monkey EVENTS --seed S`.
//
// The monkey taps, drags and holds, mostly on what can take a press (live
// contact areas and interface widgets, buttons most of all) so that play
// moves forward, sometimes anywhere, and now and then presses the back key.
// After every frame it checks that the run is sound (MonkeyWatch) and stops
// at the first break, saying which event of which seed broke it. A run that
// quits (the exit box) is relaunched on the same data folder, as a child
// would open the app again.
//
// Where a game marks what to touch next (the toolkit's next-touch marking),
// the monkey plays those marks most of the time: it taps what is marked for
// a tap and drags a marked item along its way to its target, so play goes
// the way a child is meant to go as well as everywhere around it. In such
// a scene it mostly waits while nothing is marked, and it rarely takes the
// ways out it has learnt.
//
// At the end it prints, per scene, the furthest step the scene's own stage
// trace ("stage N ...") reached, so a long run tells how deep it went.
//
// With --scene NAME the run starts as usual and then opens NAME the way the
// game does (a menu in place, a mini-game through its host, its content
// downloaded first). Settings for the monkey go in with --set:
//   monkey.fetch=LABEL      also download LABEL as play begins (the kill test
//                           uses it to be killed in the middle of a download)
//   monkey.max_objects=N    replace a bound (also max_components,
//                           max_routines, max_loading_seconds)
//   monkey.trace=1          print every event with its scene and target
//                           (2: and every target it could have chosen)
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless_host.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/headless_target.h"

namespace engine {
class ContentDownload;
}

namespace mirel {

// The invariants of a run, checked after each frame.
class MonkeyWatch {
public:
    struct Limits {
        size_t maxObjects = 20000;
        size_t maxComponents = 100000;
        size_t maxRoutines = 5000;
        // Virtual seconds on a loading screen without any scene change,
        // counted while the game clock runs (the exit box stops it).
        double maxLoadingSeconds = 30;
        // A scene visited again, once settled, may hold at most
        // growthFactor times what it held on the first visit, plus slack:
        // more is something left behind on every visit.
        double growthFactor = 2;
        size_t growthSlack = 300;
        // How long after a scene change the counts are taken.
        double settleSeconds = 2;
    };
    using LoadingTest = std::function<bool(engine::World&)>;

    MonkeyWatch();
    explicit MonkeyWatch(Limits limits);
    ~MonkeyWatch();
    MonkeyWatch(const MonkeyWatch&) = delete;
    MonkeyWatch& operator=(const MonkeyWatch&) = delete;

    // Says what broke, or "" while everything holds. now: virtual seconds of
    // the whole run (it keeps counting across relaunches).
    std::string Check(engine::World& world, double now);
    // A fresh world (a relaunch): scene visits start over; errors do not.
    void NewWorld();
    // What counts as a loading screen (the shell's loading overlay and the
    // mini-game host while its loading canvas shows, by default).
    void SetLoadingTest(LoadingTest test) { loading = std::move(test); }
    static bool ShellIsLoading(engine::World& world);
    const Limits& GetLimits() const { return limits; }
    // Error lines seen and not yet reported (lines arrive from any thread).
    std::string TakeError();

private:
    struct Counts {
        size_t objects = 0, components = 0, routines = 0;
    };
    static std::string Signature(engine::World& world);
    std::string CheckVisit(engine::World& world, const Counts& now);

    Limits limits;
    LoadingTest loading;
    int sinkId = 0;
    std::mutex errorMutex;
    std::string firstError;

    std::string signature;
    double changedAt = 0;
    double lastCheck = -1;
    double loadingFor = 0; // running seconds on the current loading screen
    bool wasLoading = false;
    bool visitMeasured = false;
    std::map<std::string, Counts> firstVisit;
    std::map<std::string, int> visits;
};

// Points worth pressing: one per live world area that takes the pointer and
// per interface widget that catches it, in screen pixels; and one per live
// contact zone (an area presses pass through), a place to drag things to.
struct MonkeyTarget {
    engine::Vec2 screen;
    bool widget = false;
    bool button = false; // an interactable button: most likely to move play on
    bool drop = false;   // a contact zone: only ever the end of a drag
    std::string name;    // object path, for traces
};
std::vector<MonkeyTarget> FindMonkeyTargets(engine::World& world, engine::Random& rng);

// The shell's remote content as the monkey sees it: the run's own, with the
// size answers and downloads it hands out kept in sight, so the monkey can
// hold the virtual clock while they are on the wire (a seed then plays alike
// however fast the disk or the network is).
class MonkeyContent;

class Monkey {
public:
    // The share of events that play a mark when the scene has ready ones.
    static constexpr float kMarkShare = 0.7f;

    Monkey(HeadlessHost& host, const Settings& settings);
    ~Monkey();

    // Starts the run, opens the wanted scene and plays the events; false
    // at the first broken invariant (or when the run cannot start), with
    // Failure() saying what broke at which event.
    bool Run(long long events);
    const std::string& Failure() const { return failure; }
    long long Event() const { return event; }
    double Seconds() const { return elapsed; }
    int Relaunches() const { return relaunches; }
    // Scene names in the order they became active.
    const std::vector<std::string>& ScenesSeen() const { return scenesSeen; }
    // The furthest step a scene's stage trace reached ("" when none).
    struct Depth {
        int step = 0;
        bool done = false;    // the step's own "stage N done" line
        std::string text;     // the trace line
        long long event = 0;  // the event that reached it
    };
    Depth DepthOf(const std::string& scene) const;
    // Events that played a mark.
    long long MarkEvents() const { return markEvents; }
    MonkeyWatch& Watch() { return watch; }

private:
    enum class Action { Tap, Drag, Hold, Back, Idle };

    bool Begin();
    bool OpenTarget(const std::string& scene);
    // monkey.stay=1: back into the wanted scene when play has left it.
    bool BackToTarget();
    bool Settle(double maxSeconds);
    bool PlayOne();
    bool Frames(int n);
    bool Frame();
    void AwaitContent();
    enum class Role { Press, DragFrom, DragTo };
    // biased: among the targets, by weight (else anywhere on screen); from:
    // where a drag began, never its own end.
    MonkeyTarget Pick(bool biased, Role role, const MonkeyTarget* from = nullptr);
    int Weight(const MonkeyTarget& t, Role role, const MonkeyTarget* from) const;
    // A press (or the back key) that took play out of its scene is
    // remembered, so the monkey stays where play happens instead of leaving
    // at every turn.
    void NoteLeaving(const std::string& scene, const std::string& what);
    bool KnownToLeave(const std::string& what) const;
    void Say(const char* action, const MonkeyTarget* from = nullptr, const MonkeyTarget* to = nullptr);
    // Plays one of the ready marks: a tap, or a drag along its way.
    bool PlayMark();
    void NoteTrace(std::string_view text);
    bool Fail(const std::string& why);

    HeadlessHost& host;
    Settings settings;
    engine::Random rng;
    MonkeyWatch watch;
    engine::HeadlessTarget picture{320, 192};
    long long event = 0;
    double elapsed = 0;
    int relaunches = 0;
    bool held = false;
    bool trace = false;        // --set monkey.trace=1: one line per event
    bool traceTargets = false; // monkey.trace=2: and the targets it chose from
    bool stay = false;         // monkey.stay=1: a run given a scene plays that scene alone
    std::string failure;
    std::shared_ptr<engine::ContentDownload> fetching; // monkey.fetch
    std::unique_ptr<MonkeyContent> content;
    std::string lastScene;
    std::vector<std::string> scenesSeen;
    std::set<std::string> leaving; // "scene|object path"
    long long markEvents = 0;
    bool sceneMarks = false; // the active scene has marked something since it opened
    int traceSink = 0;
    std::map<std::string, Depth> depths; // by scene
};

// The `--monkey` command: plays settings.monkeyEvents events and prints the
// outcome with the seed and the event number. Returns the exit code.
int RunMonkey(const Settings& settings);

} // namespace mirel

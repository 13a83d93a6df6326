#include "app/monkey.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <type_traits>
#include <thread>
#include <unistd.h>

#include "platform/content/content_system.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_target.h"
#include "platform/physics/contact_area.h"
#include "platform/render/canvas.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_graphic.h"
#include "platform/render/ui_rect.h"
#include "shell/home_buttons.h"
#include "shell/loading.h"
#include "shell/remote_content.h"
#include "shell/scene_names.h"
#include "toolkit/next_touch.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIREL_MONKEY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MIREL_MONKEY_ASAN 1
#endif
#if defined(MIREL_MONKEY_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

namespace mirel {

// ---- MonkeyWatch -------------------------------------------------------

MonkeyWatch::MonkeyWatch() : MonkeyWatch(Limits{}) {}

MonkeyWatch::MonkeyWatch(Limits l) : limits(l), loading(&MonkeyWatch::ShellIsLoading) {
    sinkId = engine::AddLogSink([this](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Error) return;
        std::lock_guard<std::mutex> lock(errorMutex);
        if (firstError.empty()) firstError = std::string(text);
    });
}

MonkeyWatch::~MonkeyWatch() { engine::RemoveLogSink(sinkId); }

std::string MonkeyWatch::TakeError() {
    std::lock_guard<std::mutex> lock(errorMutex);
    std::string e;
    e.swap(firstError);
    return e;
}

void MonkeyWatch::NewWorld() {
    signature.clear();
    loadingFor = 0;
    wasLoading = false;
    visitMeasured = false;
    firstVisit.clear();
    visits.clear();
}

bool MonkeyWatch::ShellIsLoading(engine::World& world) { return Loading::Showing(world); }

std::string MonkeyWatch::Signature(engine::World& world) {
    std::string s;
    for (engine::Scene* scene : world.Scenes()) s += scene->Name() + ",";
    engine::Scene* active = world.ActiveScene();
    return s + "|" + (active ? active->Name() : "");
}

std::string MonkeyWatch::Check(engine::World& world, double now) {
    std::string error = TakeError();
    if (!error.empty()) return "an error was logged: " + error;

    Counts c{world.LiveObjectCount(), world.LiveComponentCount(), world.Routines().Count()};
    if (c.objects > limits.maxObjects)
        return std::to_string(c.objects) + " live objects, more than the bound of " + std::to_string(limits.maxObjects);
    if (c.components > limits.maxComponents)
        return std::to_string(c.components) + " live components, more than the bound of " +
               std::to_string(limits.maxComponents);
    if (c.routines > limits.maxRoutines)
        return std::to_string(c.routines) + " running routines, more than the bound of " +
               std::to_string(limits.maxRoutines);

    const double step = lastCheck < 0 ? 0 : now - lastCheck;
    lastCheck = now;
    std::string sig = Signature(world);
    const bool sameScreen = wasLoading && sig == signature;
    if (sig != signature) {
        signature = sig;
        changedAt = now;
        loadingFor = 0;
        visitMeasured = false;
    }
    if (loading && loading(world)) {
        // A paused game (the exit box open over the loading screen) is not
        // a loading screen that hangs.
        if (sameScreen && world.TimeScale() > 0) loadingFor += step;
        wasLoading = true;
        if (loadingFor > limits.maxLoadingSeconds) {
            engine::Scene* active = world.ActiveScene();
            return "on the loading screen for " + std::to_string(int(loadingFor)) +
                   " s without a scene change (active scene " + (active ? active->Name() : "none") + ")";
        }
        return "";
    }
    loadingFor = 0;
    wasLoading = false;
    if (!visitMeasured && now - changedAt >= limits.settleSeconds) {
        visitMeasured = true;
        return CheckVisit(world, c);
    }
    return "";
}

// Counts taken once a scene has settled, compared with its first visit:
// whatever a visit leaves behind shows up as growth from one visit to the next.
std::string MonkeyWatch::CheckVisit(engine::World& world, const Counts& now) {
    engine::Scene* active = world.ActiveScene();
    if (!active) return "";
    const std::string& name = active->Name();
    int visit = ++visits[name];
    auto first = firstVisit.find(name);
    if (first == firstVisit.end()) {
        firstVisit[name] = now;
        return "";
    }
    auto grown = [&](size_t was, size_t is) { return double(is) > limits.growthFactor * double(was) + double(limits.growthSlack); };
    const Counts& was = first->second;
    auto say = [&](const char* what, size_t a, size_t b) {
        return std::string(what) + " grew from " + std::to_string(a) + " on the first visit of " + name + " to " +
               std::to_string(b) + " on visit " + std::to_string(visit);
    };
    if (grown(was.objects, now.objects)) return say("live objects", was.objects, now.objects);
    if (grown(was.components, now.components)) return say("live components", was.components, now.components);
    if (grown(was.routines, now.routines)) return say("running routines", was.routines, now.routines);
    return "";
}

// ---- targets -----------------------------------------------------------

namespace {

// What a change of scene after the back key is put down to.
constexpr const char* kMonkeyBackKey = "the back key";

engine::Vec2 RandomIn(engine::Random& rng, const engine::Rect& r, float margin) {
    float mx = r.w * margin, my = r.h * margin;
    return {rng.Range(r.x + mx, r.x + r.w - mx), rng.Range(r.y + my, r.y + r.h - my)};
}

bool HasInteractableButton(const engine::Object& o) {
    for (engine::UiButton* b : o.GetComponents<engine::UiButton>())
        if (b->IsActiveAndEnabled() && b->IsInteractable()) return true;
    return false;
}

} // namespace

std::vector<MonkeyTarget> FindMonkeyTargets(engine::World& world, engine::Random& rng) {
    std::vector<MonkeyTarget> out;
    const engine::CameraView& view = engine::InputSystem::Of(world).View();

    for (engine::ContactArea* area : world.FindObjectsOfType<engine::ContactArea>()) {
        if (!area->IsLive()) continue;
        engine::Rect b = area->WorldBounds();
        // Near the middle, so a circle's corners are not taken for it.
        engine::Vec2 p = RandomIn(rng, b, 0.3f);
        if (!area->ContainsPoint(p)) p = b.Center();
        engine::Vec2 s = view.WorldToScreen(engine::Vec3{p.x, p.y, 0});
        if (!view.InViewport(s)) continue;
        MonkeyTarget t;
        t.screen = s;
        t.drop = !area->pointer;
        t.name = area->GetObject().Path();
        out.push_back(t);
    }

    for (engine::Component* c : world.FindObjectsOfType<engine::Component>()) {
        auto* target = dynamic_cast<engine::PointerTarget*>(c);
        if (!target) continue;
        int order = 0;
        bool found = false;
        engine::Vec2 s;
        if (auto* graphic = dynamic_cast<engine::UiGraphic*>(c)) {
            const engine::Canvas* canvas = engine::Canvas::RootOf(c->GetObject());
            engine::UiNode node = engine::ResolveUiNode(c->GetObject(), false);
            if (canvas && node.Valid()) {
                engine::Vec2 local = RandomIn(rng, node.rect, 0.2f);
                s = engine::CanvasToScreen(*canvas, view).Apply(node.toCanvas.Apply(local));
                found = graphic->HitTest(s, view, order);
            }
        }
        // Any other kind of widget: look for it.
        for (int tries = 0; !found && tries < 8; ++tries) {
            const engine::PixelRect& r = view.viewport;
            s = {rng.Range(r.x, r.x + r.width), rng.Range(r.y, r.y + r.height)};
            found = target->HitTest(s, view, order);
        }
        if (!found) continue;
        MonkeyTarget t;
        t.screen = s;
        t.widget = true;
        t.button = HasInteractableButton(c->GetObject());
        t.name = c->GetObject().Path();
        out.push_back(t);
    }
    return out;
}

// ---- crash reports -----------------------------------------------------

namespace {

std::atomic<long long> crashEvent{0};
std::atomic<std::uint64_t> crashSeed{0};

// Async-signal-safe: digits by hand, one write.
void WriteCrashLine() {
    char line[160];
    size_t n = 0;
    auto put = [&](const char* s) {
        while (*s && n < sizeof line - 1) line[n++] = *s++;
    };
    auto number = [&](unsigned long long v) {
        char digits[24];
        int k = 0;
        do digits[k++] = char('0' + v % 10); while ((v /= 10) && k < 24);
        while (k && n < sizeof line - 1) line[n++] = digits[--k];
    };
    put("monkey: CRASHED at event ");
    number((unsigned long long)crashEvent.load());
    put(" of seed ");
    number(crashSeed.load());
    put("\n");
    ssize_t ignored = ::write(2, line, n);
    (void)ignored;
}

#if defined(MIREL_MONKEY_ASAN)
void SanitizerDied() { WriteCrashLine(); }
#else
void CrashSignal(int sig) {
    WriteCrashLine();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

void InstallCrashReport() {
#if defined(MIREL_MONKEY_ASAN)
    // The sanitizer keeps its own signal handlers (and its report); it calls
    // this as the process dies.
    __sanitizer_set_death_callback(&SanitizerDied);
#else
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, &CrashSignal);
#endif
}

} // namespace

// ---- MonkeyContent -----------------------------------------------------

class MonkeyContent : public RemoteContent {
public:
    explicit MonkeyContent(HeadlessHost& h) : host(h) { SetOverride(this); }
    ~MonkeyContent() override { SetOverride(nullptr); }

    std::shared_ptr<SizeAnswer> GetDownloadSize(const std::string& address) override {
        auto answer = Inner().GetDownloadSize(address);
        sizes.push_back(answer);
        return answer;
    }
    std::shared_ptr<Download> DownloadDependencies(const std::string& address) override {
        auto download = Inner().DownloadDependencies(address);
        downloads.push_back(download);
        return download;
    }
    std::shared_ptr<engine::SceneLoadOp> LoadScene(engine::World& world, const std::string& scene,
                                                   engine::LoadMode mode) override {
        return Inner().LoadScene(world, scene, mode);
    }
    bool HasScene(const std::string& scene) const override { return Inner().HasScene(scene); }
    const engine::FileSource* Files() const override { return Inner().Files(); }

    // Answers and downloads still under way (forgetting those done or let go).
    bool InFlight() {
        std::erase_if(sizes, [](auto& w) {
            auto a = w.lock();
            return !a || a->IsDone();
        });
        std::erase_if(downloads, [](auto& w) {
            auto d = w.lock();
            return !d || d->IsDone();
        });
        return !sizes.empty() || !downloads.empty();
    }

private:
    // The run's own content, as the shell would get it without this one.
    RemoteContent& Inner() const {
        SetOverride(nullptr);
        RemoteContent& inner = For(host.App().GetWorld());
        SetOverride(const_cast<MonkeyContent*>(this));
        return inner;
    }

    HeadlessHost& host;
    std::vector<std::weak_ptr<SizeAnswer>> sizes;
    std::vector<std::weak_ptr<Download>> downloads;
};

// ---- Monkey ------------------------------------------------------------

namespace {

// `--set monkey.max_objects=N` and the like replace a bound.
MonkeyWatch::Limits LimitsFrom(const Settings& settings) {
    MonkeyWatch::Limits l;
    auto number = [&](const char* key, auto& field) {
        std::optional<double> v = NumberSetting(settings, key);
        if (!v) return;
        if (!(*v >= 0) || *v > 1e12) {
            engine::LogWarning(std::string("monkey: ") + key + "=" + std::to_string(*v) + " is out of range; the bound stays");
            return;
        }
        field = static_cast<std::remove_reference_t<decltype(field)>>(*v);
    };
    number("monkey.max_objects", l.maxObjects);
    number("monkey.max_components", l.maxComponents);
    number("monkey.max_routines", l.maxRoutines);
    number("monkey.max_loading_seconds", l.maxLoadingSeconds);
    return l;
}

} // namespace

Monkey::Monkey(HeadlessHost& h, const Settings& s)
    : host(h), settings(s), rng(s.seed ^ 0x6d6f6e6b6579ULL), watch(LimitsFrom(s)) {
    auto t = s.values.find("monkey.trace");
    trace = t != s.values.end() && t->second != "0";
    traceTargets = trace && t->second == "2";
    auto st = s.values.find("monkey.stay");
    stay = st != s.values.end() && st->second != "0";
    content = std::make_unique<MonkeyContent>(host);
    traceSink = engine::AddTraceSink([this](std::string_view, std::string_view text) { NoteTrace(text); });
}

Monkey::~Monkey() {
    engine::RemoveTraceSink(traceSink);
    crashEvent = 0;
}

// A stage trace line, "stage N ..." (and "stage N done"), moves the active
// scene's depth on when it is further than any before.
void Monkey::NoteTrace(std::string_view text) {
    if (!text.starts_with("stage ")) return;
    std::string_view rest = text.substr(6);
    int step = 0;
    size_t digits = 0;
    while (digits < rest.size() && digits < 6 && rest[digits] >= '0' && rest[digits] <= '9')
        step = step * 10 + (rest[digits++] - '0');
    if (digits == 0) return;
    const bool done = rest.substr(digits) == " done";
    engine::Scene* active = host.App().GetWorld().ActiveScene();
    if (!active) return;
    Depth& d = depths[active->Name()];
    if (step < d.step || (step == d.step && (d.done || !done))) return;
    d = {step, done, std::string(text), event};
}

Monkey::Depth Monkey::DepthOf(const std::string& scene) const {
    auto it = depths.find(scene);
    return it == depths.end() ? Depth{} : it->second;
}

bool Monkey::Fail(const std::string& why) {
    if (failure.empty()) failure = why;
    return false;
}

// What the shell waits for from content arrives before the next frame, in
// no virtual time (bounded, so a stalled server cannot hold the run).
void Monkey::AwaitContent() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (content->InFlight() && std::chrono::steady_clock::now() < until) {
        host.App().Content().Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

bool Monkey::Frame() {
    AwaitContent();
    host.Frame();
    elapsed += host.FrameSeconds();
    if (host.App().QuitRequested()) {
        // The exit box closed the app: open it again on the same data.
        held = false;
        host.Relaunch();
        ++relaunches;
        watch.NewWorld();
        lastScene.clear();
    }
    engine::World& world = host.App().GetWorld();
    if (engine::Scene* active = world.ActiveScene(); active && active->Name() != lastScene) {
        lastScene = active->Name();
        sceneMarks = false;
        scenesSeen.push_back(lastScene);
    }
    std::string broken = watch.Check(world, elapsed);
    if (!broken.empty()) return Fail(broken);
    return true;
}

bool Monkey::Frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!Frame()) return false;
    return true;
}

// Plays until the open scenes have stayed the same for a second off any
// loading screen, or maxSeconds pass.
bool Monkey::Settle(double maxSeconds) {
    double start = elapsed, stableSince = elapsed;
    std::string sig;
    while (elapsed - start < maxSeconds) {
        if (!Frame()) return false;
        engine::World& world = host.App().GetWorld();
        std::string now;
        for (engine::Scene* s : world.Scenes()) now += s->Name() + ",";
        if (now != sig || MonkeyWatch::ShellIsLoading(world)) {
            sig = now;
            stableSince = elapsed;
        } else if (elapsed - stableSince >= 1) {
            return true;
        }
    }
    return true; // a scene that keeps changing is the monkey's to play
}

bool Monkey::OpenTarget(const std::string& scene) {
    engine::World& world = host.App().GetWorld();
    engine::ContentSystem& content = host.App().Content();
    if (world.ActiveScene() && world.ActiveScene()->Name() == scene) return true;
    if (scene == SceneNames::Host) {
        // The host shows nothing of its own; it is played through the mini-games.
        std::printf("monkey: %s is the mini-games' host; playing from %s\n", scene.c_str(),
                    world.ActiveScene() ? world.ActiveScene()->Name().c_str() : "the start");
        std::fflush(stdout);
        return true;
    }
    const engine::Catalogue* catalogue = content.CurrentCatalogue();
    if (!catalogue || !catalogue->scenes.count(scene)) return Fail("no scene named " + scene + " in the content catalogue");

    if (!content.IsPresent(scene)) {
        // Polled without frames, so the play that follows starts at the same
        // virtual moment however long the download takes.
        auto download = content.DownloadDependencies(scene);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!download->IsDone() && std::chrono::steady_clock::now() < until) {
            content.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (download->Status() != engine::DownloadStatus::Succeeded)
            return Fail("the content of " + scene + " cannot be downloaded: " +
                        (download->IsDone() ? download->Error() : std::string("timed out")));
    }

    bool inPlace = SceneNames::IsMenu(scene);
    for (auto& [name, label] : catalogue->labels)
        if (label.builtIn && std::find(label.scenes.begin(), label.scenes.end(), scene) != label.scenes.end())
            inPlace = true;
    if (inPlace) {
        world.LoadScene(scene);
    } else {
        Loading::nameLv = scene;
        Loading::OpenScene(world, scene);
    }
    double start = elapsed;
    while (elapsed - start < 30) {
        if (!Frame()) return false;
        engine::Scene* active = host.App().GetWorld().ActiveScene();
        if (active && active->Name() == scene) return Settle(10);
    }
    return Fail(scene + " did not open within 30 s");
}

bool Monkey::Begin() {
    std::string target = settings.scene;
    std::string error;
    if (!host.Start(error)) return Fail("the run cannot start: " + error);
    if (!Settle(30)) return false;
    if (!target.empty() && !OpenTarget(target)) return false;
    auto fetch = settings.values.find("monkey.fetch");
    if (fetch != settings.values.end()) {
        // Nobody waits for it: play goes on while it comes.
        fetching = host.App().Content().DownloadDependencies(fetch->second);
        std::printf("monkey: fetching %s\n", fetch->second.c_str());
        std::fflush(stdout);
    }
    return true;
}

// Buttons and world areas weigh 4; other widgets (panels, images) 1. A drag
// starts on a world area when there is one (that is what can be carried)
// and ends on another area or a contact zone, where things are dropped.
int Monkey::Weight(const MonkeyTarget& t, Role role, const MonkeyTarget* from) const {
    switch (role) {
    case Role::Press: return t.drop ? 0 : t.widget && !t.button ? 1 : 4;
    case Role::DragFrom: return t.drop ? 0 : !t.widget ? 8 : t.button ? 2 : 1;
    case Role::DragTo:
        if (from && t.name == from->name) return 0;
        return t.widget ? 1 : 4;
    }
    return 1;
}

bool Monkey::KnownToLeave(const std::string& what) const {
    engine::Scene* active = host.App().GetWorld().ActiveScene();
    if (!active) return false;
    if (leaving.count(active->Name() + "|" + what)) return true;
    // A game's home, next and replay buttons are known ways out from the
    // start, so how deep play gets into a game does not hang on what the
    // list offers when the first press of one of them leads back to it.
    if (SceneNames::IsMenu(active->Name())) return false;
    // In a game the back key does what its home button does.
    if (what == kMonkeyBackKey) return true;
    engine::Object* o = active->Find(what);
    return o && (o->GetComponent<HomeLv>() || o->GetComponent<HomeSelect>() || o->GetComponent<Btnext>() ||
                 o->GetComponent<ReplayButton>());
}

void Monkey::NoteLeaving(const std::string& scene, const std::string& what) {
    if (what.empty() || scene.empty()) return;
    if (leaving.insert(scene + "|" + what).second && trace) {
        std::printf("monkey:   %s leaves %s\n", what.c_str(), scene.c_str());
        std::fflush(stdout);
    }
}

MonkeyTarget Monkey::Pick(bool biased, Role role, const MonkeyTarget* from) {
    engine::World& world = host.App().GetWorld();
    const engine::CameraView& view = engine::InputSystem::Of(world).View();
    if (biased) {
        std::vector<MonkeyTarget> targets = FindMonkeyTargets(world, rng);
        std::erase_if(targets, [&](const MonkeyTarget& t) { return Weight(t, role, from) == 0; });
        if (traceTargets) {
            for (auto& t : targets)
                std::printf("monkey:   target %s%s (%.0f, %.0f)\n", t.name.c_str(),
                            t.button ? " [button]" : t.drop ? " [zone]" : "", t.screen.x, t.screen.y);
            std::fflush(stdout);
        }
        if (!targets.empty()) {
            int total = 0;
            for (auto& t : targets) total += Weight(t, role, from);
            int pick = rng.Range(0, total);
            for (auto& t : targets) {
                pick -= Weight(t, role, from);
                if (pick < 0) return t;
            }
        }
    }
    const engine::PixelRect& r = view.viewport;
    MonkeyTarget anywhere;
    anywhere.screen = {rng.Range(r.x, r.x + r.width), rng.Range(r.y, r.y + r.height)};
    return anywhere;
}

void Monkey::Say(const char* action, const MonkeyTarget* from, const MonkeyTarget* to) {
    if (!trace) return;
    engine::Scene* active = host.App().GetWorld().ActiveScene();
    auto where = [](const MonkeyTarget* t) {
        char xy[48];
        std::snprintf(xy, sizeof xy, "(%.0f, %.0f)", t->screen.x, t->screen.y);
        return std::string(xy) + (t->name.empty() ? "" : " " + t->name);
    };
    std::printf("monkey: %8.2f s  event %lld  %-8s %s  %s%s%s\n", elapsed, event, active ? active->Name().c_str() : "-",
                action, from ? where(from).c_str() : "", to ? " -> " : "", to ? where(to).c_str() : "");
    std::fflush(stdout); // whole lines, between the log's lines on stderr
}

// A mark is a touch the game means the child to make now.
bool Monkey::PlayMark() {
    std::vector<toolkit::ReadyTouch> marks = toolkit::NextTouch::Ready(host.App().GetWorld());
    if (marks.empty()) return true;
    const toolkit::ReadyTouch m = marks[size_t(rng.Range(0, int(marks.size())))];
    ++markEvents;
    auto input = [&]() -> engine::InputSystem& { return engine::InputSystem::Of(host.App().GetWorld()); };
    MonkeyTarget from, to;
    from.screen = m.path.front();
    from.name = m.item ? m.item->Path() : "";
    to.screen = m.path.back();
    to.name = m.target ? m.target->Path() : "";
    Say(m.IsDrag() ? "mark drag" : "mark tap", &from, m.IsDrag() ? &to : nullptr);
    input().InjectPointerDown(m.path.front());
    held = true;
    if (!m.IsDrag()) {
        if (!Frames(rng.Range(1, 6))) return false;
    } else {
        // Leg by leg along the way, resting a moment on each place passed.
        engine::Vec2 at = m.path.front();
        for (size_t leg = 1; leg < m.path.size() && held; ++leg) {
            const engine::Vec2 next = m.path[leg];
            const int steps = rng.Range(8, 30);
            for (int i = 1; i <= steps && held; ++i) {
                const float t = float(i) / float(steps);
                const float jitter = i == steps ? 0.f : 3.f;
                input().InjectPointerMove({at.x + (next.x - at.x) * t + rng.Range(-jitter, jitter),
                                           at.y + (next.y - at.y) * t + rng.Range(-jitter, jitter)});
                if (!Frame()) return false;
            }
            at = next;
            if (held && !Frames(2)) return false;
        }
    }
    if (held) input().InjectPointerUp(m.path.back());
    held = false;
    return true;
}

bool Monkey::PlayOne() {
    // Where the game marks what to touch next, that is most of the play;
    // while it shows nothing to touch (the guide talks, a tool slides in)
    // a child mostly waits for it.
    engine::World& world = host.App().GetWorld();
    sceneMarks = sceneMarks || toolkit::NextTouch::Count(world) > 0;
    const bool marked = !toolkit::NextTouch::Ready(world).empty();
    if ((marked || sceneMarks) && rng.Chance(kMarkShare)) {
        if (marked && !PlayMark()) return false;
        if (!marked) Say("wait");
        if (!Frames(rng.Range(3, 30))) return false;
        host.Draw(picture);
        return true;
    }
    float roll = rng.Value();
    Action action = roll < 0.45f ? Action::Tap
                    : roll < 0.72f ? Action::Drag
                    : roll < 0.84f ? Action::Hold
                    : roll < 0.88f ? Action::Back
                                   : Action::Idle;
    auto input = [&]() -> engine::InputSystem& { return engine::InputSystem::Of(host.App().GetWorld()); };
    bool biased = rng.Chance(0.85f);
    engine::Scene* startScene = host.App().GetWorld().ActiveScene();
    std::string scene = startScene ? startScene->Name() : "";
    int startRelaunches = relaunches;
    // What a change of scene is put down to: buttons and the back key are
    // how a child leaves; a world area that seems to leave was most likely
    // pressed while something else took play away.
    std::string pressed;
    MonkeyTarget a, b;
    switch (action) {
    case Action::Tap:
    case Action::Hold:
        a = Pick(biased, Role::Press);
        if (a.button) pressed = a.name;
        break;
    case Action::Drag:
        a = Pick(biased, Role::DragFrom);
        b = Pick(rng.Chance(0.7f), Role::DragTo, &a);
        if (a.button) pressed = a.name;
        break;
    case Action::Back: pressed = kMonkeyBackKey; break;
    case Action::Idle: break;
    }
    // What is known to leave the scene is mostly passed over (a child
    // mostly plays on), so play gets deep into a scene and still leaves it.
    if (!pressed.empty() && KnownToLeave(pressed) && rng.Chance(sceneMarks ? 0.98f : 0.85f)) action = Action::Idle;

    switch (action) {
    case Action::Tap: {
        Say("tap", &a);
        input().InjectPointerDown(a.screen);
        held = true;
        if (!Frames(rng.Range(1, 6))) return false;
        if (held) input().InjectPointerUp(a.screen);
        held = false;
        break;
    }
    case Action::Drag: {
        Say("drag", &a, &b);
        engine::Vec2 from = a.screen, to = b.screen;
        input().InjectPointerDown(from);
        held = true;
        int steps = rng.Range(6, 40);
        for (int i = 1; i <= steps && held; ++i) {
            float t = float(i) / float(steps);
            engine::Vec2 p{from.x + (to.x - from.x) * t + rng.Range(-4.f, 4.f),
                           from.y + (to.y - from.y) * t + rng.Range(-4.f, 4.f)};
            input().InjectPointerMove(p);
            if (!Frame()) return false;
        }
        if (held) input().InjectPointerUp(to);
        held = false;
        break;
    }
    case Action::Hold: {
        Say("hold", &a);
        engine::Vec2 p = a.screen;
        input().InjectPointerDown(p);
        held = true;
        int frames = rng.Range(30, 150);
        for (int i = 0; i < frames && held; ++i) {
            if (rng.Chance(0.1f)) input().InjectPointerMove({p.x + rng.Range(-6.f, 6.f), p.y + rng.Range(-6.f, 6.f)});
            if (!Frame()) return false;
        }
        if (held) input().InjectPointerUp(p);
        held = false;
        break;
    }
    case Action::Back:
        Say("back");
        host.Key("Escape");
        break;
    case Action::Idle:
        Say("idle");
        if (!Frames(rng.Range(30, 180))) return false;
        break;
    }
    if (!Frames(rng.Range(3, 30))) return false;
    engine::Scene* endScene = host.App().GetWorld().ActiveScene();
    bool left = relaunches != startRelaunches || !endScene || endScene->Name() != scene;
    if (left && action != Action::Idle) NoteLeaving(scene, pressed);
    // One picture per event: the renderer meets every state play reaches
    // (every drawable draws, every command is rasterised), at a sixteenth
    // of the screen's pixels.
    host.Draw(picture);
    return true;
}

// A home or next button, the back key or a relaunch takes play out of the
// scene; with monkey.stay=1 the run opens it again once things settle, so
// a short run measures that scene whatever the activity list holds.
bool Monkey::BackToTarget() {
    if (!stay || settings.scene.empty()) return true;
    engine::Scene* active = host.App().GetWorld().ActiveScene();
    if (active && active->Name() == settings.scene) return true;
    if (!Settle(10)) return false;
    if (trace) {
        std::printf("monkey:   back to %s\n", settings.scene.c_str());
        std::fflush(stdout);
    }
    return OpenTarget(settings.scene);
}

bool Monkey::Run(long long events) {
    crashSeed = settings.seed;
    crashEvent = 0;
    if (!Begin()) {
        failure = "event 0 (starting up): " + failure;
        return false;
    }
    for (event = 1; event <= events; ++event) {
        crashEvent = event;
        if (!PlayOne() || !BackToTarget()) {
            failure = "event " + std::to_string(event) + ": " + failure;
            return false;
        }
    }
    event = events;
    return true;
}

namespace {

// One line per scene: how far its stage trace got.
void PrintDepths(const Monkey& monkey, const std::vector<std::string>& scenes) {
    for (const std::string& scene : scenes) {
        const Monkey::Depth d = monkey.DepthOf(scene);
        if (d.step == 0) std::printf("monkey: depth %s: no stage traced\n", scene.c_str());
        else std::printf("monkey: depth %s: %s (event %lld)\n", scene.c_str(), d.text.c_str(), d.event);
    }
    std::fflush(stdout);
}

} // namespace

int RunMonkey(const Settings& given) {
    Settings s = given;
    s.headless = true;
    if (!s.seedGiven) {
        // Every run must be reproducible from what it prints.
        s.seed = std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007ULL;
        s.seedGiven = true;
    }
    InstallCrashReport();
    std::string target = s.scene;
    s.scene.clear(); // the monkey opens it once the run is up
    HeadlessHost host(s);
    Settings asked = s;
    asked.scene = target;
    Monkey monkey(host, asked);
    std::printf("monkey: seed %llu, %lld events%s%s\n", (unsigned long long)s.seed, s.monkeyEvents,
                target.empty() ? "" : " in ", target.c_str());
    std::fflush(stdout);
    bool ok = monkey.Run(s.monkeyEvents);
    if (ok) {
        host.App().Shutdown();
        std::string error = monkey.Watch().TakeError();
        if (!error.empty()) {
            std::printf("monkey: FAILED while the run shut down: an error was logged: %s\n", error.c_str());
            return 1;
        }
    }
    std::vector<std::string> seen;
    for (auto& name : monkey.ScenesSeen())
        if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
    std::string scenes;
    for (auto& name : seen) scenes += (scenes.empty() ? "" : ", ") + name;
    if (!ok) {
        PrintDepths(monkey, seen);
        std::printf("monkey: FAILED at %s\n  seed %llu; again: mirel --headless --monkey %lld --seed %llu%s%s\n",
                    monkey.Failure().c_str(), (unsigned long long)s.seed, s.monkeyEvents, (unsigned long long)s.seed,
                    target.empty() ? "" : " --scene ", target.c_str());
        return 1;
    }
    std::printf("monkey: passed %lld events of seed %llu in %.0f s of game time, %d relaunches, %lld events on marks; scenes: %s\n",
                s.monkeyEvents, (unsigned long long)s.seed, monkey.Seconds(), monkey.Relaunches(), monkey.MarkEvents(),
                scenes.c_str());
    PrintDepths(monkey, seen);
    return 0;
}

} // namespace mirel

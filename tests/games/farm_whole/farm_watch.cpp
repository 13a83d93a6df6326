#include "tests/games/farm_whole/farm_watch.h"

#include <set>

#include "games/farm/pests/chim.h"
#include "games/farm/pests/pest.h"
#include "games/farm/store/open_store.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_image.h"
#include "toolkit/next_touch.h"

namespace farmtest {

namespace {

bool IsHand(const engine::Sprite& s) {
    static const std::set<std::string> hands{"👆", "👇", "👈", "👉"};
    return s.kind == engine::SpriteKind::Emoji && hands.count(s.glyph);
}

// The farm's own soft hint rings (FarmRing).
bool IsRing(const engine::Sprite& s) { return s.kind == engine::SpriteKind::Shape && s.name == "hint ring"; }

// A hand may stand a little off what it points at (above a spot, beside a
// tool), and may lag its thing by a moment as a stage moves on.
constexpr float kHandReach = 1.5f;
constexpr double kStaleGrace = 0.5;

// True when p is within reach of obj: of any touch area on it or its
// children, or of its place when it has none.
bool Near(engine::Object* obj, engine::Vec2 p) {
    if (!obj) return false;
    auto areas = obj->GetComponentsInChildren<engine::ContactArea>();
    if (areas.empty()) {
        const engine::Vec2 at = obj->Position().XY();
        const float dx = at.x - p.x, dy = at.y - p.y;
        return dx * dx + dy * dy <= kHandReach * kHandReach;
    }
    for (auto* a : areas) {
        engine::Rect b = a->WorldBounds();
        b = {b.x - kHandReach, b.y - kHandReach, b.w + 2 * kHandReach, b.h + 2 * kHandReach};
        if (b.Contains(p)) return true;
    }
    return false;
}

} // namespace

FarmWatch::FarmWatch(engine::World& w) : world(w) {
    sink = engine::AddTraceSink([this](std::string_view kind, std::string_view text) {
        if (kind != "farm") return;
        const std::string line(text);
        if (!lines.count(line)) lines[line] = world.Time().time;
        if (line.starts_with("stage ") && !line.ends_with(" done")) openStage = std::atoi(line.c_str() + 6);
    });
}

FarmWatch::~FarmWatch() { engine::RemoveTraceSink(sink); }

FarmWatch& FarmWatch::On(engine::World& w) { return *w.AddSystem(std::make_unique<FarmWatch>(w)); }

double FarmWatch::At(const std::string& line) const {
    auto it = lines.find(line);
    return it == lines.end() ? -1 : it->second;
}

double FarmWatch::FirstTouch(int stage) const {
    auto it = firstTouch.find(stage);
    return it == firstTouch.end() ? -1 : it->second;
}

void FarmWatch::Run(engine::Phase phase, engine::World& w) {
    if (phase == engine::Phase::EndOfFrame) Look(w);
}

void FarmWatch::Look(engine::World& w) {
    ++frame;
    const double now = w.Time().time;
    if (openStage && !firstTouch.count(openStage) && !toolkit::NextTouch::Ready(w).empty()) firstTouch[openStage] = now;
    if (shopButton < 0)
        for (auto* button : w.FindObjectsOfType<com::wrenlet::mirel::farm::OpenStore>())
            if (button->GetObject().ActiveInHierarchy()) shopButton = now;

    // Hands: what the frame shows.
    std::vector<std::string> shown;
    for (auto* s : w.FindObjectsOfType<engine::SpriteRenderer>())
        if (IsHand(s->sprite) && s->color.a > 0.05f) shown.push_back(s->GetObject().Path());
    for (auto* i : w.FindObjectsOfType<engine::UiImage>())
        if (IsHand(i->sprite) && i->color.a > 0.05f) shown.push_back(i->GetObject().Path());
    if (shown.size() > 1 && handFaults.size() < 10) {
        std::string all;
        for (auto& p : shown) all += " " + p;
        handFaults.push_back("at " + std::to_string(now) + " s (stage " + std::to_string(openStage) + "):" + all);
    }

    LookForStaleHands(w);

    // Touch targets, every few frames: what the finger presses, and the pests a tool's tip takes.
    if (frame % 6) return;
    for (auto* area : w.FindObjectsOfType<engine::ContactArea>()) {
        if (!area->IsLive()) continue;
        engine::Object& o = area->GetObject();
        const bool pest = o.GetComponent<com::wrenlet::mirel::farm::Pest>() || o.GetComponent<com::wrenlet::mirel::farm::Chim>();
        if (!area->pointer && !pest) continue;
        const engine::Rect b = area->WorldBounds();
        if ((b.w < kSmallest - 1e-3f || b.h < kSmallest - 1e-3f) && sizeFaults.size() < 10) {
            const std::string line = o.Path() + " is " + std::to_string(b.w) + " x " + std::to_string(b.h);
            if (std::find(sizeFaults.begin(), sizeFaults.end(), line) == sizeFaults.end()) sizeFaults.push_back(line);
        }
    }
}

std::string FarmWatch::HandFaults() const {
    std::string all;
    for (auto& f : handFaults) all += f + "\n";
    return all;
}

// The idle hint's hand is on a ready mark by its making; the farm's own
// hands and rings (the world's) are checked here: each must stand by a
// ready mark's item or target, or go within the grace.
void FarmWatch::LookForStaleHands(engine::World& w) {
    const double now = w.Time().time;
    std::vector<engine::Object*> hints;
    for (auto* s : w.FindObjectsOfType<engine::SpriteRenderer>())
        if ((IsHand(s->sprite) || IsRing(s->sprite)) && s->color.a > 0.05f) hints.push_back(&s->GetObject());
    std::map<std::string, double> still;
    const auto ready = hints.empty() ? std::vector<toolkit::ReadyTouch>{} : toolkit::NextTouch::Ready(w);
    for (engine::Object* hint : hints) {
        const engine::Vec2 at = hint->Position().XY();
        bool useful = false;
        for (const auto& m : ready) useful = useful || Near(m.item, at) || Near(m.target, at);
        if (useful) continue;
        const std::string path = hint->Path();
        auto it = staleSince.find(path);
        const double since = it == staleSince.end() ? now : it->second;
        still[path] = since;
        if (now - since > kStaleGrace && staleFaults.size() < 10 && staleReported.insert(path).second)
            staleFaults.push_back(path + " from " + std::to_string(since) + " s (stage " + std::to_string(openStage) + ")");
    }
    staleSince = std::move(still);
}

std::string FarmWatch::StaleHandFaults() const {
    std::string all;
    for (auto& f : staleFaults) all += f + "\n";
    return all;
}

std::string FarmWatch::SizeFaults() const {
    std::string all;
    for (auto& f : sizeFaults) all += f + "\n";
    return all;
}

} // namespace farmtest

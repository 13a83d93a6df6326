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

std::string FarmWatch::SizeFaults() const {
    std::string all;
    for (auto& f : sizeFaults) all += f + "\n";
    return all;
}

} // namespace farmtest

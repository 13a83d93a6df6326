#pragma once
// Watches a farm being played, frame by frame: when each stage opened and
// ended (the farm's stage trace), when its first touch became possible
// (the first ready next-touch mark after it opened), when the shop button
// showed; and what a child must never see: two hint hands at once, a hand
// or hint ring of the farm's own left where nothing would react to a touch
// now, or a touch target smaller than 0.8 units.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace farmtest {

class FarmWatch : public engine::System {
public:
    static constexpr float kSmallest = 0.8f; // world units, look.md

    explicit FarmWatch(engine::World& world);
    ~FarmWatch() override;
    static FarmWatch& On(engine::World& world);

    void Run(engine::Phase phase, engine::World& world) override;

    // Game time of a stage trace line ("stage 5 digging", "stage 5 done");
    // -1 when it never came.
    double At(const std::string& line) const;
    // Game time the first mark was ready after stage n opened; -1 if none.
    double FirstTouch(int stage) const;
    // Game time the shop button first showed; -1 if never.
    double ShopButton() const { return shopButton; }
    // What went wrong, one line each ("" when nothing did).
    std::string HandFaults() const;
    std::string StaleHandFaults() const;
    std::string SizeFaults() const;

private:
    void Look(engine::World& world);
    void LookForStaleHands(engine::World& world);

    engine::World& world;
    int sink = 0;
    std::map<std::string, double> lines;
    std::map<int, double> firstTouch;
    int openStage = 0;
    double shopButton = -1;
    long long frame = 0;
    std::vector<std::string> handFaults, staleFaults, sizeFaults;
    std::map<std::string, double> staleSince; // hand path -> since when it stands by nothing ready
    std::set<std::string> staleReported;
};

} // namespace farmtest

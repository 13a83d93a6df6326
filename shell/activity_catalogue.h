#pragma once
// The activities of the run: which cards "select" shows, in which order,
// and the next button's cycle. Each game describes its own in a manifest,
// content/games/<label>/game.json; the content pack gathers every manifest
// into one built-in file, "activities.json", so the list can show games that
// are not downloaded yet. The format is in docs/new-game.md.
//
// The file comes from the content, so everything in it is checked: a broken
// file gives no activities, a broken entry is left out and a broken value
// keeps its default, each with a warning naming where it is.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace engine {
class World;
}

struct Activity {
    std::string label;  // the content label that holds the scene (the game's folder)
    std::string scene;  // the scene the card opens
    engine::Sprite art; // the card's picture; none keeps the card's own
    std::optional<std::pair<engine::Color, engine::Color>> colors; // the card's gradient, bottom to top
    int listOrder = 1000;         // place on the list, smallest first
    std::optional<int> nextOrder; // place in the next button's cycle; none: not in it
    bool developer = false;       // a test activity, offered only with the developer setting
};

class ActivityCatalogue {
public:
    static constexpr const char* Path = "activities.json";

    // Every well-formed entry of the file, by list order (then label, then scene).
    static std::vector<Activity> Parse(std::string_view text);
    // The file as the run's content holds it; none (logged) when it cannot be read.
    static std::vector<Activity> Read(engine::World& world);
    // What a child is offered on the list: the run's activities whose scene
    // the content holds, test activities only with the developer setting.
    static std::vector<Activity> Offered(engine::World& world);
    // The scenes of the next button's cycle, by next order (test activities
    // only with the developer setting).
    static std::vector<std::string> NextCycle(const std::vector<Activity>& activities);

    // The developer setting ("--set developer_activities=1"): test
    // activities join the list and the cycle. Off at the start of every run.
    static void SetShowDeveloper(bool on);
    static bool ShowDeveloper();
};

#pragma once
// The store stand-in: opening the app's store page to rate it (the store's
// rating prompt) and other store pages. Every opening is recorded and goes
// to the run's trace ("prompt"); in the window it also shows a small dialog
// in the game (stars and the link, tap to close), as the store app would
// come up over the game.
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace engine {

class Store {
public:
    static Store& Get();

    // The rating prompt for link (the app's store page).
    void OpenRating(const std::string& link);
    // Any store page (another game of the more-games list).
    void OpenPage(const std::string& link);

    struct Opened {
        std::string kind; // "rating" or "page"
        std::string link;
    };
    const std::vector<Opened>& History() const { return opened; }

    // The window shows dialogs; headless runs only record.
    void SetShowDialogs(bool on) { showDialogs = on; }
    bool ShowDialogs() const { return showDialogs; }
    void Reset();

private:
    void Show(const std::string& kind, const std::string& link);
    std::vector<Opened> opened;
    bool showDialogs = false;
};

} // namespace engine

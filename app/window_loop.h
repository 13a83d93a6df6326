#pragma once
// The game in its window on real time: events, one step of the world, one
// drawn and shown frame, paced to the display (see FramePacer); while the
// window is minimised or hidden the loop sleeps on its events and the game
// clock holds still. A long stall counts as a tenth of a second, so the game
// never jumps ahead.
#include <functional>

#include "app/mirel_app.h"
#include "platform/render/window_target.h"

namespace mirel {

// Plays until the window is closed or the game quits, or afterFrame (called
// once each frame has been shown) returns false.
void PlayInWindow(MirelApp& app, engine::WindowTarget& window, const std::function<bool()>& afterFrame = {});

} // namespace mirel

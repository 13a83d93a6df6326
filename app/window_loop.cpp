/*
 * PlayInWindow runs each pass on the calling thread in a fixed order: events, focus, step, draw,
 * present, then the callback.
 */
#include "app/window_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/render/frame_pacer.h"

namespace mirel {

void PlayInWindow(MirelApp& app, engine::WindowTarget& window, const std::function<bool()>& afterFrame) {
    using Clock = std::chrono::steady_clock;
    engine::FramePacer pacer(window.RefreshRate());
    auto last = Clock::now();
    while (window.PumpEvents(app.GetWorld()) && !app.QuitRequested()) {
        // Taken before the hidden check, so a focus change that comes with hiding reaches the app
        // before the loop waits.
        if (auto focused = window.TakeFocusChange()) app.ApplicationFocus(*focused);
        if (window.Hidden() || window.Width() <= 0 || window.Height() <= 0) {
            if (!window.WaitWhileHidden(app.GetWorld())) break;
            last = Clock::now(); // the time away does not reach the game
            pacer.Restart();
            continue;
        }
        auto now = Clock::now();
        // After a 2 s stall the step is 0.1 and the other 1.9 s are dropped, not caught up,
        // because last still moves to now.
        float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        app.SetScreenSize(window.Width(), window.Height());
        app.Frame(dt);
        app.Render(window);
        window.Present();
        if (afterFrame && !afterFrame()) break;
        std::this_thread::sleep_until(pacer.NextStart(Clock::now()));
    }
}

} // namespace mirel

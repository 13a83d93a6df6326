#pragma once
// The laundry scene as the app loads it, with a finger on the one pointer
// and short cuts into its stages (a stage's root shown as the stage before
// would show it), so each stage's behaviour can be played on its own.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "games/laundry/phoi_do.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/finger.h"
#include "tests/support/game_scene.h"

namespace laundrytest {

class LaundryScene : public ::testing::Test {
protected:
    engine::LogCapture logs;
    testsupport::GameScene game{"laundry"};
    testsupport::Finger finger{game.world};

    void SetUp() override {
        engine::Rng().Seed(7);
        NhanQuanAoPhoi::tong = 0;
        ASSERT_TRUE(game.Load("laudryroom")) << game.Problems();
    }

    engine::Object* Find(const std::string& path) { return game.Find(path); }
    template <class T> T* Get(const std::string& path) {
        engine::Object* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::Vec2 At(const std::string& path) {
        engine::Object* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->Position().XY() : engine::Vec2{};
    }
    bool AreaOn(const std::string& path) {
        engine::Object* o = Find(path);
        auto* area = o ? o->GetComponent<engine::ContactArea>() : nullptr;
        return area && area->Enabled();
    }
    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    float Alpha(const std::string& path) { return Get<engine::SpriteRenderer>(path)->Alpha(); }
    void Run(float seconds) { testsupport::StepFor(game.world, seconds); }
    double Now() { return game.world.Time().unscaledTime; }

    // Skips the sorting: its stage goes and the given wash comes, as the
    // hand-over does it.
    void StartWash(const std::string& root) {
        game.world.Destroy(Find("Sorting"));
        game.world.Destroy(Find("Handover"));
        Find(root)->SetActive(true);
        testsupport::StepFrames(game.world, 1);
    }
    // Presses `from` and moves toward `to` one frame at a time (over
    // `seconds`), stopping at the frame in which `done` holds, else waiting
    // there for it up to `wait` more; the finger stays down. False when it
    // never held.
    bool DragUntil(const std::string& from, engine::Vec2 to, const std::function<bool()>& done, float seconds = 0.3f,
                   float wait = 0.5f) {
        finger.Down(At(from));
        const engine::Vec2 start = finger.At();
        const int steps = std::max(1, int(seconds / testsupport::kFrame));
        for (int i = 1; i <= steps; ++i) {
            finger.Input().InjectPointerMoveAt(start + (to - start) * (float(i) / float(steps)));
            game.world.Step(testsupport::kFrame);
            if (done()) return true;
        }
        return testsupport::StepUntil(game.world, done, wait);
    }
    // Holds the finger down on `from`, moves it to `to` and keeps it there
    // for `seconds` more (then lifts it when `lift`).
    void HoldOver(const std::string& from, engine::Vec2 to, float seconds, bool lift = true) {
        finger.Down(At(from));
        finger.MoveTo(to);
        Run(seconds);
        if (lift) finger.Up();
    }
};

} // namespace laundrytest

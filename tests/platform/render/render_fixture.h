#pragma once
// A world with a main camera at the origin, drawn into a headless frame, and
// ways to read the colour at a world point or a screen pixel. The frame is
// drawn on the GPU, or on the CPU under MIREL_RENDERER=cpu (ctest runs these
// tests both ways).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/headless_target.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace rendertest {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color32 kSky{0xBF, 0xE6, 0xFF, 0xFF};
constexpr engine::Color32 kBar{0, 0, 0, 0xFF};

// Each channel within tolerance.
inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}

inline std::string Show(engine::Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture(int width = 1280, int height = 768)
        : target(engine::HeadlessTarget::Options{width, height, engine::PreferredBackend(), 2}) {
        world.CreateScene("test");
        cameraObject = world.CreateObject("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
    }

    engine::SpriteRenderer* AddSprite(const std::string& name, const engine::Sprite& sprite, engine::Vec3 at = {},
                                      int order = 0, engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->SetLocalPosition(at);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        return r;
    }

    void Draw() { renderer.Render(world, target); }

    engine::Vec2 ScreenOf(engine::Vec2 worldPoint) {
        return camera->FrameFor(target.Width(), target.Height()).worldToFrame.Apply(worldPoint);
    }
    // The colour of the pixel a world point falls in.
    engine::Color32 At(engine::Vec2 worldPoint) {
        engine::Vec2 s = ScreenOf(worldPoint);
        return target.PixelAt(int(s.x), int(s.y));
    }
    engine::Color32 AtScreen(int x, int y) { return target.PixelAt(x, y); }

    static std::string TempPath(const std::string& name) {
        const char* dir = std::getenv("MIREL_BINARY_DIR");
        return std::string(dir ? dir : "/tmp") + "/render_test_" + name;
    }

    engine::World world;
    engine::Object* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::HeadlessTarget target;
    engine::Renderer renderer;
};

} // namespace rendertest

#pragma once
// A small world for the drag toolkit's tests: objects with a box area and a
// picture, a finger, and the virtual clock in 1/60 s frames.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/finger.h"
#include "tests/support/world_frames.h"

namespace dragtest {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

class DragWorld {
public:
    engine::World world;
    testsupport::Finger finger{world};

    DragWorld() {
        world.MakeCurrent();
        world.CreateScene("drag");
    }

    Object* Make(const std::string& name, Vec2 at, Object* parent = nullptr) {
        Object* o = world.CreateObject(name, parent);
        o->SetLocalPosition(Vec3(at));
        return o;
    }
    engine::BoxArea* Box(Object* o, Vec2 size = {1.2f, 1.2f}, bool on = true) {
        auto* a = o->AddComponent<engine::BoxArea>();
        a->size = size;
        a->SetEnabled(on);
        return a;
    }
    engine::SpriteRenderer* Picture(Object* o, int order = 0) {
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->sprite = engine::Sprite::Emoji("🧽");
        s->sortingOrder = order;
        return s;
    }
    // An item object: a box area, and a child "Look" carrying its picture.
    template <class T>
    T* Item(const std::string& name, Vec2 at, std::string tag = "ItemDrag") {
        Object* o = Make(name, at);
        o->SetTag(std::move(tag));
        Box(o);
        Picture(Make("Look", {0, 0}, o));
        return o->AddComponent<T>();
    }

    void Run(float seconds) { testsupport::StepFor(world, seconds); }
    void Frames(int n) { testsupport::StepFrames(world, n); }
    double Now() const { return world.Time().time; }
};

inline Vec2 Where(const engine::Component& c) { return c.GetObject().Position().XY(); }

// Two points within a hundredth of a unit.
inline ::testing::AssertionResult Near(Vec2 a, Vec2 b, float eps = 0.01f) {
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

} // namespace dragtest

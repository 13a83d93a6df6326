#pragma once
// A world for the character games' parts, built in code and stepped in
// frames of 1/60 s, with the pointer going through the input system (so a
// press finds its object as in play) and the log captured.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "games/character/item_drag.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"

namespace engine {
class Animator;
class Skeleton;
} // namespace engine

namespace charactertest {

using namespace com::wrenlet::mirel::dance;
using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

class CharacterTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::World world;
    engine::LogCapture logs;

    CharacterTest();

    // ---- building
    Object* Make(const std::string& name, Vec2 at = {}, Object* parent = nullptr, bool active = true);
    engine::SpriteRenderer* Picture(Object* o, const std::string& glyph, float alpha = 1, int order = 0);
    engine::BoxArea* Area(Object* o, Vec2 size = {1, 1}, bool on = true, bool pointer = true);
    // A 1x1 draggable with a picture and a box, switched on or off.
    ItemDrag* Draggable(const std::string& name, Vec2 at, bool on = true, Object* parent = nullptr);
    // A one-bone skeleton on o whose animations only last (names and seconds).
    // Named slots come after a "body" slot.
    engine::Skeleton* SkeletonOn(Object* o, const std::vector<std::pair<std::string, float>>& animations,
                                 const std::vector<std::string>& slots = {});
    // A state machine on o with the trigger "Actived" and nothing else.
    engine::Animator* TriggeredOn(Object* o);
    // Removes everything built so far (for a table of cases in one test).
    void ClearScene();

    // ---- time
    void Run(float seconds);
    void Frames(int n);
    bool RunUntil(const std::function<bool()>& cond, float timeout = 30);
    double Now() const { return world.Time().time; }

    // ---- the pointer (world points)
    engine::InputSystem& Input() { return engine::InputSystem::Of(world); }
    void Tap(Vec2 at);
    void Tap(engine::Component& c) { Tap(c.GetObject().Position().XY()); }
    // Presses the item where it stands and moves the finger to `to` over
    // seconds, ending with a few still frames there (physics sees it arrive).
    void Hold(engine::Component& item, Vec2 to, float seconds = 0.3f);
    void Release();
    void Drag(engine::Component& item, Vec2 to, float seconds = 0.3f) { Hold(item, to, seconds), Release(); }
};

} // namespace charactertest

#pragma once
// Small things every part of the rooms does: play through the scene's sound
// controller (nothing when the scene has none), show an effect for a while,
// switch an object's contact areas.
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace engine {
class Object;
class World;
} // namespace engine

namespace rooms {

void GameSound(int id);
void TalkSound();
void EntranceSound(int id);
// A copy of the effect at a world point, gone after a few seconds.
engine::Object* EffectAt(const engine::TemplateRef& effect, engine::World& world, engine::Vec3 position);
void SetAreas(engine::Object& obj, bool on);
bool AreaEnabled(const engine::Object& obj);
void SetAnimator(engine::Object& obj, bool on);

} // namespace rooms

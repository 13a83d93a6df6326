#pragma once
// Small things every part of the laundry does: the scene's sounds, switching
// an object's contact areas, making an effect from a template, and the
// helper's happy reaction to a finished step.
#include <string>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace engine {
class Object;
class SpriteRenderer;
}

namespace laundry {

// callSoundGame(id) of the scene's sound controller.
void GameSound(int id);
// The random talk voice, then a laugh.
void Talk();
// A character's entrance (1) or exit (2) line.
void CharacterLine(int id);

// Every contact area of the object on or off (nothing for an empty object).
void SetAreas(engine::Object* object, bool on);
// Whether the object's first contact area is on.
bool AreaOn(const engine::Object* object);
// The object's sprite renderer, or nullptr.
engine::SpriteRenderer* SpriteOf(const engine::Object* object);
void SetOrder(engine::Object* object, int order);

// A copy of the template at the point, shown; nullptr without a template.
engine::Object* Spawn(const engine::TemplateRef& effect, engine::Vec3 at);

// Each finished step: the scene's helper cheers (LaundryManager).
void Cheer();

// The tags and names the stages react to.
inline const std::string kTagWhite = "AoTrang";
inline const std::string kTagColour = "AoMau";
inline const std::string kTagWash = "Bot";
inline const std::string kTrayName = "KhayDoBotGiatMo";
inline const std::string kTagHang = "par";
inline const std::string kTagWrinkle = "DoChoi";

} // namespace laundry

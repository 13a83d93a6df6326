#pragma once
// What the laundry's stages share beyond the chores pieces (chores_steps.h):
// the tags and names they react to, sprite orders, and the helper's cheer.
#include <string>

namespace engine {
class Object;
class SpriteRenderer;
}

namespace laundry {

// The object's sprite renderer, or nullptr.
engine::SpriteRenderer* SpriteOf(const engine::Object* object);
void SetOrder(engine::Object* object, int order);

// Each finished step: the scene's helper cheers (LaundryManager).
void Cheer();

inline const std::string kTagWhite = "AoTrang";
inline const std::string kTagColour = "AoMau";
inline const std::string kTagWash = "Bot";
inline const std::string kTrayName = "KhayDoBotGiatMo";
inline const std::string kTagHang = "par";
inline const std::string kTagWrinkle = "DoChoi";

} // namespace laundry

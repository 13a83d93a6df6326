#pragma once
// Building blocks of what the stand-ins draw over the game in the window
// (the placeholder ad, the banner strip, the consent form, the parental
// gate): a canvas of its own, kept across scene changes and drawn above the
// game's interface, with a panel, texts and buttons laid out in design
// pixels from the canvas centre.
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"

namespace engine {

class UiButton;
class UiImage;
class UiText;

namespace overlay {

// Drawing orders of the overlays (canvas sorting orders), above any scene's.
constexpr int kBannerOrder = 30000;
constexpr int kDialogOrder = 30100;
constexpr int kAdOrder = 30200;
constexpr int kGateOrder = 30300;

// A root object with a canvas, kept across scene changes.
Object* OpenCanvas(World& world, const std::string& name, int sortingOrder);
// A full-canvas image that takes every press, so nothing under it reacts.
UiImage* AddBackdrop(Object* parent, Color color);
UiImage* AddImage(Object* parent, const std::string& name, Vec2 at, Vec2 size, const Sprite& sprite,
                  Color color = Color::White());
UiText* AddText(Object* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
                float fontSize, Color color = kTextBlue);
// A rounded button with a label; onClick runs on a tap.
UiButton* AddButton(Object* parent, const std::string& name, const std::string& label, Vec2 at, Vec2 size,
                    Color fill, std::function<void()> onClick);
// Hides the overlay at once and destroys it at the end of the frame.
void Close(Object* root);

} // namespace overlay
} // namespace engine

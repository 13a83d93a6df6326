#pragma once
// Interface text in DejaVu Sans Bold, dark blue by default, 40 design pixels
// high: wrapped at its rectangle's width (unless wrap is off) and aligned in
// the rectangle. Text does not catch the pointer unless raycastTarget is set.
#include <string>

#include "platform/render/sprite.h"
#include "platform/render/ui_graphic.h"

namespace engine {

enum class VerticalAlign { Top, Middle, Bottom };

class UiText : public UiGraphic {
    ENGINE_COMPONENT(UiText, UiGraphic)
public:
    std::string text;
    float fontSize = 40;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;

    UiText();
    void SetText(std::string t) { text = std::move(t); }
    const std::string& Text() const { return text; }

    void DrawUi(DrawContext& ctx, const UiNode& node) override;

private:
    Sprite drawn; // the text as a sprite, kept so its storage is reused frame to frame
};

} // namespace engine

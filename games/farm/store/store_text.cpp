/*
 * Finds the component that shows an object's text and writes or reads it there. Both directions
 * search in the same order, interface text before sprite, so Get reads from where Set wrote.
 */
#include "games/farm/store/store_text.h"

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_text.h"

namespace com::wrenlet::mirel::farm {

void StoreText::Set(engine::Object* obj, const std::string& text) {
    if (!obj) return;
    if (auto* ui = obj->GetComponentInChildren<engine::UiText>(true)) {
        ui->SetText(text);
        return;
    }
    if (auto* sprite = obj->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        if (sprite->sprite.kind != engine::SpriteKind::Text) {
            // A label authored as an empty sprite becomes a text sprite.
            engine::Sprite label = engine::Sprite::Text(text, sprite->sprite.fontSize);
            // The new label takes over the old sprite's size, as it did the font size above, so
            // the authored measurements stay.
            label.size = sprite->sprite.size;
            sprite->sprite = label;
        }
        sprite->sprite.text = text;
        return;
    }
    engine::LogWarning("StoreText: " + obj->Path() + " shows no text; \"" + text + "\" skipped");
}

std::string StoreText::Get(const engine::Object* obj) {
    if (!obj) return {};
    if (auto* ui = obj->GetComponentInChildren<engine::UiText>(true)) return ui->Text();
    // A sprite of another kind has no text to give until Set has turned it into a label.
    if (auto* sprite = obj->GetComponentInChildren<engine::SpriteRenderer>(true))
        if (sprite->sprite.kind == engine::SpriteKind::Text) return sprite->sprite.text;
    return {};
}

} // namespace com::wrenlet::mirel::farm

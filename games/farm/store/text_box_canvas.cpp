/*
 * Fills a customer's order bubble with a picture and a count, then lets it pop up; Hiden switches
 * it off at once, with no animation.
 */
#include "games/farm/store/text_box_canvas.h"

#include "games/farm/store/store_text.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(TextBoxCanvas)
void TextBoxCanvas::Describe(engine::TypeBuilder<TextBoxCanvas>& t) {
    t.Field("_icon", &TextBoxCanvas::_icon).Field("_amount", &TextBoxCanvas::_amount);
}

void TextBoxCanvas::Show(const SpriteRef& sprite, int amount) {
    engine::Log("Textbox ");
    engine::Object& obj = GetObject();
    obj.SetActive(true);
    SpriteAccess::SetInOwnBox(_icon.Get(), sprite); // the shelves' picture, at the bubble's size
    StoreText::Set(_amount.Get(), StoreText::Count(amount));
    // A pop still running from an earlier Show would keep changing the scale that is reset to 0
    // next.
    engine::Tween::Kill(&obj);
    obj.SetLocalScale(0.0f);
    engine::Tween::Scale(&obj, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBounce);
}

void TextBoxCanvas::Hiden() { GetObject().SetActive(false); }

} // namespace com::wrenlet::mirel::farm

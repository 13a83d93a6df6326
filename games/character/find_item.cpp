/*
 * Reacts to a press on the hint button and shows the stored count. The count is read from the
 * store at each use and not kept here, so whoever changes it has to call UpdateText afterwards.
 * Pressed itself doesn't look at the count; spending a hint is left to the listeners of OnClick.
 */
#include "games/character/find_item.h"

#include "games/character/character_sound.h"
#include "games/character/item_math.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/ui_text.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"
#include "shell/save_ultil.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(FindItem)
void FindItem::Describe(engine::TypeBuilder<FindItem>& t) {
    t.Field("OnClick", &FindItem::OnClick)
        .Field("scaleTo", &FindItem::scaleTo)
        .Field("timeAnimation", &FindItem::timeAnimation)
        .Field("textCounter", &FindItem::textCounter)
        .Field("ease", &FindItem::ease)
        .Field("math", &FindItem::math)
        .Operation("UpdateText", [](FindItem& f) { f.UpdateText(); });
}

int FindItem::HintsLeft() { return SaveUltil::HelpCounter(); }

void FindItem::Pressed() {
    sound::Play(sound::kPress);
    OnClick.Invoke();
    ClickAnimation();
}

void FindItem::ClickAnimation() {
    engine::Object* o = &GetObject();
    // Brings a punch still running back to its start, so quick taps don't build up a changed
    // scale.
    engine::Tween::Rewind(o);
    engine::Tween::PunchScale(o, scaleTo, timeAnimation, 10, 1).SetEase(ease);
}

void FindItem::UpdateText() {
    // A button without a text still works; it just shows no number.
    if (engine::UiText* t = textCounter.Get()) t->text = std::to_string(HintsLeft());
}

} // namespace com::wrenlet::mirel::dance

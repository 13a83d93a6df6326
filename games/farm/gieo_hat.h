#pragma once
// GieoHat: the sowing step of a plot. Armed, it shows its bubble; a tap on
// the bubble selects the plot (its seed spot goes live and the seed bar
// slides in); a seed released over the spot sows it: the seed fades into
// the ground and, 5.5 s later, the plot's tree is planted (still hidden).
// A plot is sown once, however many seed copies reach it.
#include "games/farm/sprite_access.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class OdatController;
class TextBox;
class UIItemDrag;

class GieoHat : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(GieoHat, engine::Component)
public:
    engine::Handle<TextBox> textBox;
    engine::Handle<engine::Object> handEffect;
    engine::Handle<engine::ContactArea> box;          // the seed spot
    engine::Handle<engine::Object> activedAnimation;
    engine::Handle<engine::Object> hatgiongRender;    // the seed in the ground
    engine::Handle<engine::Object> animationRender;   // the seed inside the animation
    engine::Handle<OdatController> odatController;
    SpriteRef sprite;  // the sown seed's picture
    bool isHiden = false;
    int IdSeed = 0;
    bool isDone = false;

    void Init();
    void TextBoxClick();
    void HidenTextbox();
    void Actived(UIItemDrag& seed);
    void OnSelected();
    void ShowHandEffect();
    bool IsDone() const { return isDone; }
    OdatController* Plot();
    // A seed dropped now would be sown: the plot is selected and not sown.
    bool ReadyForTouch() const override;

private:
    engine::Routine Sow();
    int clickHandler = 0;
};

} // namespace com::wrenlet::mirel::farm

#pragma once
// DrawnFinal: the drawing board of DrawController, measured in world
// positions: the point is (pointer or pen world position) - (board world
// position). It is the board the chores' wiped surfaces use: a scene turns
// it on and off through the component's enabled flag and follows its
// completion objects (actionNext when the picture is complete, actionNext1
// when the board has been wiped); isFill, checkEnd and isClear tell the
// same from code.
//
// A wiped surface (a dirty table, a misted window): the board's sprite is
// the dirty picture, mode DEL, no coverTex (so it starts in the wiping
// phase); wiping every sample clear runs the wipe reward once. A picture
// to reveal: the sprite is what shows first, coverTex the finished one,
// mode TEXT; with a pen1 the board then goes on to be wiped clean.
//
// For the chores and the car, the operations to use:
//   SetEnabled(on)                 a board only draws while enabled; every
//                                  enable starts a new stroke
//   pen / pen1                     draw at an object's position every frame
//                                  (a cloth, a mop) instead of the finger
//   thing2Checks                   draw only while one of these objects is
//                                  active (a tool in the hand); empty: always
//   mode, R, myColor, fixCicle     the tool, its radius in pixels, its colour,
//                                  pixels per world unit
//   completion objects             fill phase: winEffect (at the origin),
//                                  myPen (hidden), currentObject (destroyed),
//                                  actionNext (shown), objectVisible (hidden
//                                  when pen1 takes over); wiping: actionNext1
//                                  (shown), currentObject1 (hidden), effect
//                                  (at posInseffect)
//   setCoverText(texture)          a new picture to reveal and complete
//   changeAllText(texture)         replace every pixel (same size)
//   clearEraseTex()                wipe the board blank at once
//   checkFill(), checkClear()      run a check now (they also run by
//                                  themselves on every drawn frame)
//   Wait()                         make the tool the eraser
//   DirtLeft()                     where the board still shows while it is
//                                  being wiped (the wiping tools' hint goes
//                                  there)
// The names DrawController gives these (CheckFill, ChangeAllTexture, ...)
// work as well.
#include <optional>

#include "games/drawing/draw_controller.h"

class DrawnFinal : public DrawController {
    ENGINE_COMPONENT(DrawnFinal, DrawController)

public:
    void setCanClear(bool bo) { SetCanClear(bo); }
    bool checkFill() { return CheckFill(); }
    bool checkClear() { return CheckClear(); }
    void changemMaiCo() { ChangeColor(); }
    void clearEraseTex() { ClearEraseTexture(); }
    void changeAllText(const engine::Sprite& inputText) { ChangeAllTexture(inputText); }
    void changeAllText(std::shared_ptr<engine::PixelTexture> inputText) {
        ChangeAllTexture(engine::Sprite::FromTexture(std::move(inputText)));
    }

    // A point still to wipe, in world coordinates: the sample still showing
    // nearest to the board's centre, placed so that a stroke there covers
    // it. None before the board has started, before its wiping phase and
    // once it is clean: there is nothing to wipe then.
    std::optional<engine::Vec3> DirtLeft() const;
    // DirtLeft of the board on obj (none without one): a wiping tool's drag
    // ends there (toolkit::DragOptions::endOn).
    static std::optional<engine::Vec3> DirtOn(const engine::Object& obj);

protected:
    engine::Vec2 OffsetFromBoard(engine::Vec3 worldPoint) const override;
};

#pragma once
// PuzzlePieceKid: one piece of a board. It is a sorting group (lifted 5
// orders while dragged) with a box area that is on only while the piece
// waits in a slot; the picture inside (its first child's first child) is the
// whole picture, clipped by the piece's mask.
//
// Dragged within 0.5 units of its place and let go, it flies there (0.5 s)
// and is placed: a punch, a sparkle, the character cheers and the board
// counts it. Let go anywhere else it flies back to its slot (1 s), and when
// it was let go over the picture (local x below 2) the character shows a
// wrong move. During a flight a press does nothing and a release does
// nothing; a piece is placed once.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"
#include "platform/tween/ease.h"
#include "toolkit/next_touch.h"

namespace engine {
class SpriteRenderer;
class ContactArea;
} // namespace engine

namespace com::wrenlet::mirel::puzzle {

class PuzzleControllerKid;

class PuzzlePieceKid : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(PuzzlePieceKid, engine::Component)
public:
    static constexpr float kSnapDistance = 0.5f;
    static constexpr float kSnapSeconds = 0.5f;
    static constexpr float kBackSeconds = 1;
    static constexpr float kWrongMoveBelowX = 2;
    static constexpr int kDragLift = 5;
    static constexpr float kPunch = 0.1f;
    static constexpr float kPunchSeconds = 0.5f;

    engine::Ease backEase = engine::Ease::OutSine;
    engine::Handle<PuzzleControllerKid> parent;
    bool isDrag = false;
    engine::Vec3 offset;
    engine::Vec3 startPosition; // its slot
    engine::Vec3 donePosition;  // its place in the picture
    bool isBack = false;        // a snap or return flight is running
    bool hasDone = false;
    int startOder = 0;
    int dragOder = kDragLift;
    engine::Handle<engine::SpriteRenderer> baseImage;
    // An empty object at its place in the picture, made when the board
    // starts: where the next-touch marking sends it.
    engine::Handle<engine::Object> place;

    bool HasDone() const { return hasDone; }

    void OnStart() override;
    void OnUpdate() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    void PushToStack(engine::Vec3 target);
    void Completed();
    void AnimationCompleted();
    void SetDone();
    void InitStack(engine::Vec3 place);
    void InitSrite(const engine::Sprite& baseSprite);
    // Flies into its place and is placed there (a snap, or a help).
    void FlyHome();
    // In its slot, neither held nor flying: a child or a help may take it.
    bool Waiting() const;
    bool ReadyForTouch() const override { return Waiting(); }

private:
    void SetupOnce();
    void SetOrder(int order);
    void SetAreaOn(bool on);
    engine::Vec3 Pointer() const;
    bool setUp = false;
    bool inSlot = false;
};

} // namespace com::wrenlet::mirel::puzzle

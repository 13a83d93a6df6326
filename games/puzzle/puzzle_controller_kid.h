#pragma once
// PuzzleControllerKid: one board, the root of a board template (one per
// mode). Its pieces wait in the template at their solved places. Opened, it
// either shows the finished picture at once (the picture is stored as
// solved) or, once started, remembers every piece's place, sends the pieces
// to the dealing point and deals them in shuffled batches of as many pieces
// as there are slots; the next batch comes when every piece of the last one
// is placed. The last piece placed stores the picture as solved and tells
// the scene's controller.
//
// The board starts once: a second start would take the pieces' places from
// where they lie now and lose the solution. A piece counts once however often
// it reports, and a batch is never dealt while another is on its way.
#include <set>
#include <vector>

#include "games/puzzle/mode_sub.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::puzzle {

class PuzzlePieceKid;

class PuzzleControllerKid : public engine::Component {
    ENGINE_COMPONENT(PuzzleControllerKid, engine::Component)
public:
    static constexpr float kNextStackDelay = 3;
    static constexpr float kDealDelay = 3;
    static constexpr float kDealSeconds = 1;
    static constexpr float kDealStagger = 0.3f;
    static constexpr float kDoneFxSeconds = 0.8f;
    static constexpr int kSolvedOrder = 30;
    static constexpr int kDealSound = 1;
    // The board's progress is traced as stages (how deep random play got):
    // 1 started, 1 + k with k pieces placed, this one solved.
    static constexpr int kSolvedStage = 11;

    // ---- scene data
    std::vector<engine::Handle<engine::Object>> pieceList;
    engine::TemplateRef doneFX;
    engine::TemplateRef finishFX; // not used
    int index_ = 0;
    ModeSub mode = ModeSub::Mode3x3;
    engine::Handle<engine::SpriteRenderer> baseImage;
    engine::Handle<engine::SpriteRenderer> whiteImage, frameImage; // decoration
    float scaleInStack = 0.8f;
    engine::Sprite baseSprite;

    // ---- run time
    std::vector<engine::Handle<engine::Object>> stackSlots;
    engine::Handle<engine::Object> stackPosition;
    int totalPiece = 0;
    int numPieceUnDone = 0;
    std::vector<engine::Handle<engine::Object>> stacks;
    bool hasFinish = false;

    int Index() const { return index_; }
    ModeSub Mode() const { return mode; }
    float ScaleInStack() const { return scaleInStack; }
    const engine::Sprite& BaseSprite() const { return baseSprite; }

    void OnStart() override;
    void OnUpdate() override;

    void Swamped(const engine::Sprite& sprite, ModeSub mode, int index);
    void Init();
    void StartPlay();
    void InitFinish();
    void NextStack();
    void GetFromStack();
    void RefeshList(PuzzlePieceKid& piece);
    void SetFinish();
    void ShowDoneFX(engine::Vec3 position);

    // Whether the pieces have been sent off (Init has run).
    bool Dealt() const { return dealt; }
    // Whether a batch is being called or is on its way to the slots.
    bool Dealing() const { return dealing; }
    // A loose piece that a help can place now (waiting in its slot, not held
    // and not flying), or nullptr.
    PuzzlePieceKid* HelpCandidate() const;
    bool CanHelp() const { return HelpCandidate() != nullptr; }
    // Flies the first helpable piece into its place; false when there is none.
    bool HelpPlace();

private:
    PuzzlePieceKid* PieceOf(const engine::Handle<engine::Object>& obj) const;
    // Marks every loose piece as the next thing to drag, to its place.
    void MarkLoose();
    void Landed(PuzzlePieceKid& piece, engine::Vec3 at);
    engine::Routine After(float seconds, void (PuzzleControllerKid::*step)());
    bool dealt = false;
    bool dealing = false;
    int inFlight = 0;
    int batches = 0; // dealt so far
    std::set<const PuzzlePieceKid*> placed;
};

} // namespace com::wrenlet::mirel::puzzle

#pragma once
// DrawController: a drawing board. Its sprite becomes an editable pixel
// texture that the finger (or a pen object) changes every frame it is held:
// rubbing reveals the cover picture, brushes paint, the stamp prints, the
// eraser wipes (the tools are MODE). A board goes through two phases:
//
//   fill phase   drawing until at most a tenth of the sampled cover pixels
//                still differ; then the picture snaps complete, winEffect
//                plays at the world origin, currentObject goes, actionNext
//                shows, and with a pen1 that pen takes over and the tool
//                becomes the eraser 0.5 s later;
//   wiping phase drawing until no sample shows any more; then the board is
//                cleared, actionNext1 shows, currentObject1 hides and effect
//                plays at posInseffect.
//
// Both transitions happen in the frame whose stroke completed them. The
// checks run only on frames in which something is drawn. A board without a
// cover (or with one of another size than its picture) has nothing to
// complete: it starts in the wiping phase.
//
// Disabling the component stops the board (a held wipe that only works while
// a button is held); every new stroke starts where the finger is, also after
// the board was disabled, gated by thing2Checks, or given another pen.
//
// Points: (point - board) x fixCicle pixels per unit, from the board's
// centre, moved by -R / 2 (the stamp uses 100 pixels per unit, unmoved).
// DrawController measures in the board's parent space (a pen sharing the
// board's parent is read in local positions); DrawnFinal (drawn_final.h)
// in world positions.
//
// The board starts on its first frame, the first on which it is enabled and
// active (a board switched off in the scene waits until a stage enables it):
// its sprite (or, without one, a blank the cover's size) is copied into
// eraseTex, which it then shows. Pictures given in scene data (muc,
// coverTex, the renderer's sprite) may be any sprite; they are painted into
// pixel textures then (muc again whenever it is given another picture).
// From code, pass Sprite::FromTexture(texture) to share a texture.
#include <memory>
#include <vector>

#include "games/drawing/board_pixels.h"
#include "games/drawing/mode.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/pixel_texture.h"
#include "platform/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

class DrawController : public engine::Component {
    ENGINE_COMPONENT(DrawController, engine::Component)

public:
    static constexpr float kColourSeconds = 0.05f; // the rainbow brush changes colour this often
    static constexpr float kEraserDelay = 0.5f;    // after the fill phase, with a pen1
    static constexpr int kStampPixelsPerUnit = 100;

    MODE mode = MODE::TEXT;
    engine::Sprite muc;      // the stamp picture
    engine::Sprite coverTex; // the finished picture: what TEXT reveals and the fill check compares
    std::vector<engine::Handle<engine::Object>> thing2Checks; // draw only while one is active (empty: always)
    int R = 30;               // brush radius in pixels
    engine::Color myColor = engine::Color::White(); // brush colour; alpha forced to 1 at start
    engine::Handle<engine::Object> pen;  // draws every frame at this object instead of the pointer
    engine::Handle<engine::Object> pen1; // the pen of the wiping phase
    engine::Vec3 adjust;                 // held, not read
    engine::Handle<engine::SpriteRenderer> render; // the board's renderer, taken at start
    std::shared_ptr<engine::PixelTexture> eraseTex;   // the texture shown and painted
    std::shared_ptr<engine::PixelTexture> currentTex; // the starting picture
    bool isClear = false;
    bool isFill = false;
    engine::Vec3 from, to; // this frame's stroke segment, in pixels
    bool inReset = true;   // the next drawn frame starts a new stroke
    engine::TemplateRef winEffect;                 // at the world origin when the picture completes
    engine::Handle<engine::Object> myPen;          // the pointer's pen graphic: to the origin and hidden then
    engine::Handle<engine::Object> actionNext;     // shown when the picture completes
    engine::Handle<engine::Object> actionNext1;    // shown when the board has been wiped
    engine::Handle<engine::Object> posInseffect;   // where the wipe effect goes
    engine::Handle<engine::Object> currentObject;  // destroyed when the picture completes
    engine::Handle<engine::Object> currentObject1; // hidden when the board has been wiped
    engine::Handle<engine::Object> objectVisible;  // hidden when the wiping phase starts
    engine::TemplateRef effect;                    // at posInseffect when the board has been wiped
    int fixCicle = 100; // pixels per world unit for strokes
    bool checkClear1 = false; // the wipe reward has run
    bool checkEnd = false;    // the fill phase is over
    int dem = 0;              // held, not read

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

    // ---- operations
    void setAdjust(engine::Vec3 v) { adjust = v; }
    // A new cover: the picture counts as not complete until checked again.
    void setCoverText(const engine::Sprite& cover);
    void setCoverText(std::shared_ptr<engine::PixelTexture> cover);
    // `from` = the pointer's pixel point, as a stroke would read it (bo is not used).
    void SetCanClear(bool bo);
    void setCanFill(bool bo);
    void setFrom(engine::Vec3 v) { from = v; }
    void Reset() { inReset = true; }
    // The tool becomes the eraser.
    void Wait() { mode = MODE::DEL; }
    // In SEVEL mode only: a random opaque colour.
    void ChangeColor();
    // Copies every pixel of the input into the board (same size only), or,
    // before the board has started, shows the input as its sprite.
    void ChangeAllTexture(const engine::Sprite& inputText);
    void SetText(const engine::Sprite& inputSprite);
    // The sampled checks (see the file comment); each reports whether it passed.
    bool CheckFill();
    bool CheckClear();
    void ClearEraseTexture();

    // ---- state, for the scene and tests
    bool Ready() const { return bool(eraseTex); }
    // The cover as painted at start (null when there is none or its size differs).
    const std::shared_ptr<engine::PixelTexture>& CoverTexture() const { return cover; }
    // The pixel point a world point maps to, as strokes read it.
    engine::Vec3 StrokePoint(engine::Vec3 worldPoint) const;
    engine::Vec2 StampPoint(engine::Vec3 worldPoint) const;

protected:
    // (point - board) in the space this kind of board measures in, in units.
    virtual engine::Vec2 OffsetFromBoard(engine::Vec3 worldPoint) const;

private:
    void SetUp();
    bool Gated() const;
    void DrawAt(engine::Vec3 worldPoint);
    void Progress();
    void EndFillPhase();
    void WipeReward();
    void TakeCover();
    void TakeStamp();
    drawing::PixelSpan Board() const;
    engine::Routine ColourTimer();
    engine::Routine EraserLater();

    std::shared_ptr<engine::PixelTexture> cover;
    std::shared_ptr<engine::PixelTexture> stamp;
    engine::Sprite stampSource; // the muc the stamp was painted from
    engine::Handle<engine::Object> lastPen;
    bool stampLogged = false;
    bool refusedLogged = false;
};

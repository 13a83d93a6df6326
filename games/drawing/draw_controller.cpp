#include "games/drawing/draw_controller.h"

#include <algorithm>
#include <cmath>

#include "games/drawing/mode_names.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/render_codecs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_texture.h"

namespace {

// Keeps a far-away point (a pen flung off screen) a whole number that fits.
int WholePart(float v) {
    if (!std::isfinite(v)) return 0;
    return int(std::clamp(v, -1.0e7f, 1.0e7f)); // truncation, as "whole part" says
}

std::string SizeText(const engine::PixelTexture& t) {
    return std::to_string(t.Width()) + "x" + std::to_string(t.Height());
}

drawing::ConstPixelSpan Span(const engine::PixelTexture* t) {
    if (!t) return {};
    return {t->Pixels().data(), t->Width(), t->Height()};
}

} // namespace

ENGINE_DEFINE_COMPONENT(DrawController)
void DrawController::Describe(engine::TypeBuilder<DrawController>& t) {
    t.Field("mode", &DrawController::mode)
        .Field("muc", &DrawController::muc)
        .Field("coverTex", &DrawController::coverTex)
        .Field("thing2Checks", &DrawController::thing2Checks)
        .Field("R", &DrawController::R)
        .Field("myColor", &DrawController::myColor)
        .Field("pen", &DrawController::pen)
        .Field("pen1", &DrawController::pen1)
        .Field("winEffect", &DrawController::winEffect)
        .Field("myPen", &DrawController::myPen)
        .Field("actionNext", &DrawController::actionNext)
        .Field("actionNext1", &DrawController::actionNext1)
        .Field("posInseffect", &DrawController::posInseffect)
        .Field("currentObject", &DrawController::currentObject)
        .Field("currentObject1", &DrawController::currentObject1)
        .Field("objectVisible", &DrawController::objectVisible)
        .Field("effect", &DrawController::effect)
        .Field("fixCicle", &DrawController::fixCicle)
        .Operation("Reset", [](DrawController& b) { b.Reset(); })
        .Operation("Wait", [](DrawController& b) { b.Wait(); })
        .Operation("ChangeColor", [](DrawController& b) { b.ChangeColor(); })
        .Operation("SetCanClear", [](DrawController& b, bool bo) { b.SetCanClear(bo); })
        .Operation("setCanFill", [](DrawController& b, bool bo) { b.setCanFill(bo); })
        .Operation("CheckFill", [](DrawController& b) { b.CheckFill(); })
        .Operation("CheckClear", [](DrawController& b) { b.CheckClear(); })
        .Operation("ClearEraseTexture", [](DrawController& b) { b.ClearEraseTexture(); });
}

// ---- set-up

void DrawController::OnStart() { SetUp(); }

void DrawController::OnEnable() {
    // Whatever happened while the board was off, the next stroke starts anew.
    inReset = true;
}

void DrawController::SetUp() {
    isFill = checkClear1 = checkEnd = false;
    myColor.a = 1;
    render = GetObject().GetComponent<engine::SpriteRenderer>();
    if (!render) {
        engine::LogError("drawing board " + GetObject().Path() + " has no sprite renderer; it stays off");
        SetEnabled(false);
        return;
    }
    TakeCover();
    if (render->sprite.IsNone() && cover) {
        currentTex = std::make_shared<engine::PixelTexture>(cover->Width(), cover->Height(), drawing::kBlank);
    } else {
        currentTex = engine::TextureOfSprite(render->sprite);
    }
    if (!currentTex) {
        engine::LogError("drawing board " + GetObject().Path() + " has no picture to draw on; it stays off");
        SetEnabled(false);
        return;
    }
    if (!eraseTex || eraseTex->Width() != currentTex->Width() || eraseTex->Height() != currentTex->Height())
        eraseTex = std::make_shared<engine::PixelTexture>(currentTex->Width(), currentTex->Height());
    eraseTex->CopyFrom(*currentTex);
    render->sprite = engine::Sprite::FromTexture(eraseTex);

    TakeStamp();
    if (cover && (cover->Width() != eraseTex->Width() || cover->Height() != eraseTex->Height())) {
        engine::LogWarning("drawing board " + GetObject().Path() + ": cover " + SizeText(*cover) + " does not match picture " +
                           SizeText(*eraseTex) + "; it is left out");
        cover = nullptr;
    }
    if (!cover) {
        engine::Log("drawing board " + GetObject().Path() + " has no cover: nothing to complete, it starts in the wiping phase");
        checkEnd = true;
    }
    inReset = true;
    lastPen = pen;
    StartRoutine(ColourTimer());
}

void DrawController::TakeCover() {
    cover = coverTex.IsNone() ? nullptr : engine::TextureOfSprite(coverTex);
    if (cover) coverTex = engine::Sprite::FromTexture(cover);
}

void DrawController::TakeStamp() {
    // muc may be given a new picture at any time; it is painted once per picture.
    if (muc == stampSource) return;
    stampSource = muc;
    stamp = muc.IsNone() ? nullptr : engine::TextureOfSprite(muc);
}

engine::Routine DrawController::ColourTimer() {
    for (;;) {
        co_await engine::Wait(kColourSeconds);
        ChangeColor();
    }
}

// ---- every frame

bool DrawController::Gated() const {
    if (thing2Checks.empty()) return false;
    for (auto& o : thing2Checks)
        if (o && o->ActiveInHierarchy()) return false;
    return true;
}

void DrawController::OnUpdate() {
    if (!eraseTex) return;
    if (Gated()) {
        inReset = true;
        return;
    }
    auto& input = engine::InputSystem::Of(*GetWorld());
    if (pen != lastPen) {
        lastPen = pen;
        inReset = true; // another pen: no band from where the last one was
    }
    if (!pen) {
        if (!input.PointerHeld()) {
            inReset = true;
            stampLogged = false;
            return;
        }
        if (input.PointerPressedThisFrame()) inReset = true;
    }
    DrawAt(pen ? pen->Position() : input.PointerWorld());
    Progress();
}

engine::Vec2 DrawController::OffsetFromBoard(engine::Vec3 worldPoint) const {
    const engine::Object& board = GetObject();
    engine::Vec2 p = board.Parent() ? board.Parent()->WorldToLocal(worldPoint.XY()) : worldPoint.XY();
    return p - board.LocalPosition().XY();
}

engine::Vec3 DrawController::StrokePoint(engine::Vec3 worldPoint) const {
    engine::Vec2 d = OffsetFromBoard(worldPoint);
    const int w = eraseTex ? eraseTex->Width() : 0, h = eraseTex ? eraseTex->Height() : 0;
    return {float(WholePart(d.x * float(fixCicle)) + w / 2 - R / 2), float(WholePart(d.y * float(fixCicle)) + h / 2 - R / 2), 0};
}

engine::Vec2 DrawController::StampPoint(engine::Vec3 worldPoint) const {
    engine::Vec2 d = OffsetFromBoard(worldPoint);
    const int w = eraseTex ? eraseTex->Width() : 0, h = eraseTex ? eraseTex->Height() : 0;
    return {float(WholePart(d.x * kStampPixelsPerUnit) + w / 2), float(WholePart(d.y * kStampPixelsPerUnit) + h / 2)};
}

drawing::PixelSpan DrawController::Board() const {
    return {eraseTex->MutablePixels().data(), eraseTex->Width(), eraseTex->Height()};
}

void DrawController::DrawAt(engine::Vec3 worldPoint) {
    if (mode == MODE::ADDTEXT) {
        TakeStamp();
        if (!stamp) return;
        engine::Vec2 c = StampPoint(worldPoint);
        drawing::PixelRect done = drawing::Stamp(Board(), Span(stamp.get()), int(c.x), int(c.y));
        if (!stampLogged) { // once per press, not every held frame
            stampLogged = true;
            engine::Log(std::to_string(done.w) + "," + std::to_string(done.h));
        }
        if (!done.Empty()) eraseTex->MarkChanged(done.x, done.y, done.w, done.h);
        return;
    }
    to = StrokePoint(worldPoint);
    if (inReset) {
        from = to;
        inReset = false;
    }
    if (mode == MODE::TEXT && !cover && !refusedLogged) {
        refusedLogged = true;
        engine::LogWarning("drawing board " + GetObject().Path() + ": nothing to reveal without a cover");
    }
    drawing::Brush brush{mode, R, myColor};
    drawing::PixelRect box = drawing::Stroke(Board(), Span(cover.get()), from.XY(), to.XY(), brush);
    if (!box.Empty()) eraseTex->MarkChanged(box.x, box.y, box.w, box.h);
    from = to;
}

void DrawController::Progress() {
    if (!checkEnd) {
        if (isFill || CheckFill()) EndFillPhase();
        return;
    }
    if (checkClear1) return;
    if (isClear || CheckClear()) WipeReward();
}

void DrawController::EndFillPhase() {
    checkEnd = true;
    if (currentObject) GetWorld()->Destroy(currentObject.Get());
    if (actionNext) actionNext->SetActive(true);
    if (pen1) {
        pen = pen1;
        if (objectVisible) objectVisible->SetActive(false);
        StartRoutine(EraserLater());
    }
}

engine::Routine DrawController::EraserLater() {
    co_await engine::Wait(kEraserDelay);
    Wait();
}

void DrawController::WipeReward() {
    checkClear1 = true;
    if (actionNext1) actionNext1->SetActive(true);
    if (currentObject1) currentObject1->SetActive(false);
    if (effect && posInseffect)
        if (engine::Object* fx = GetWorld()->Instantiate(*effect, posInseffect->Position())) fx->SetActive(true);
}

// ---- operations

void DrawController::setCoverText(const engine::Sprite& c) {
    isFill = false;
    coverTex = c;
    if (!Ready()) return; // taken at start
    TakeCover();
    if (cover && (cover->Width() != eraseTex->Width() || cover->Height() != eraseTex->Height())) {
        engine::LogWarning("drawing board " + GetObject().Path() + ": cover " + SizeText(*cover) + " does not match picture " +
                           SizeText(*eraseTex) + "; it is left out");
        cover = nullptr;
    }
}

void DrawController::setCoverText(std::shared_ptr<engine::PixelTexture> c) {
    setCoverText(c ? engine::Sprite::FromTexture(std::move(c)) : engine::Sprite{});
}

void DrawController::SetCanClear(bool) {
    if (!eraseTex) return;
    from = StrokePoint(engine::InputSystem::Of(*GetWorld()).PointerWorld());
}

void DrawController::setCanFill(bool bo) { SetCanClear(bo); }

void DrawController::ChangeColor() {
    if (mode != MODE::SEVEL) return;
    engine::Random& rng = engine::Rng();
    const float r = rng.Value(), g = rng.Value(), b = rng.Value();
    myColor = {r, g, b, 1};
}

void DrawController::ChangeAllTexture(const engine::Sprite& inputText) {
    if (!eraseTex) {
        if (render) render->sprite = inputText;
        else if (auto* r = GetObject().GetComponent<engine::SpriteRenderer>()) r->sprite = inputText;
        return;
    }
    auto input = engine::TextureOfSprite(inputText);
    if (!input) return;
    eraseTex->CopyFrom(*input); // logs and keeps the board when the sizes differ
}

void DrawController::SetText(const engine::Sprite& inputSprite) {
    if (auto* r = render ? render.Get() : GetObject().GetComponent<engine::SpriteRenderer>()) r->sprite = inputSprite;
}

bool DrawController::CheckFill() {
    if (!eraseTex) return false;
    isFill = true;
    drawing::FillCount count = drawing::CountFill(Span(eraseTex.get()), Span(cover.get()));
    if (!count.Complete()) {
        isFill = false;
        return false;
    }
    eraseTex->CopyFrom(*cover);
    if (winEffect)
        if (engine::Object* fx = GetWorld()->Instantiate(*winEffect, engine::Vec3{0, 0, 0})) fx->SetActive(true);
    if (myPen) {
        myPen->SetPosition({0, 0, 0});
        myPen->SetActive(false);
    }
    inReset = true;
    return true;
}

bool DrawController::CheckClear() {
    if (!eraseTex) return false;
    isClear = true;
    if (!drawing::IsClear(Span(eraseTex.get()))) {
        isClear = false;
        return false;
    }
    ClearEraseTexture();
    return true;
}

void DrawController::ClearEraseTexture() {
    if (eraseTex) eraseTex->Fill(drawing::kBlank);
}

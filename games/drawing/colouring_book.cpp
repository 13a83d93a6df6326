#include "games/drawing/colouring_book.h"

#include <algorithm>

#include "games/drawing/colouring_page.h"
#include "games/drawing/colouring_tool.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/render_codecs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_texture.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"
#include "toolkit/next_touch.h"

namespace {

void PlayGame(int id) {
    if (ConTrollerSound* s = ConTrollerSound::Sound()) s->callSoundGame(id);
}

void Cheer(engine::Skeleton* guide) {
    if (!guide) return;
    guide->PlayAnimation(0, "win", false);
}

} // namespace

ENGINE_DEFINE_COMPONENT(ColouringBook)
void ColouringBook::Describe(engine::TypeBuilder<ColouringBook>& t) {
    t.Field("pictures", &ColouringBook::pictures)
        .Field("boardTemplate", &ColouringBook::boardTemplate)
        .Field("boardPlace", &ColouringBook::boardPlace)
        .Field("firstTool", &ColouringBook::firstTool)
        .Field("rubFrom", &ColouringBook::rubFrom)
        .Field("rubTo", &ColouringBook::rubTo)
        .Field("guide", &ColouringBook::guide)
        .Field("finishButton", &ColouringBook::finishButton)
        .Field("finishEffect", &ColouringBook::finishEffect)
        .Field("celebrateSeconds", &ColouringBook::celebrateSeconds)
        .Field("soundNext", &ColouringBook::soundNext)
        .Field("soundDone", &ColouringBook::soundDone)
        .Field("soundFinish", &ColouringBook::soundFinish);
}

void ColouringBook::OnStart() {
    if (finishButton) finishButton->SetActive(false);
    if (firstTool) Choose(firstTool.Get());
    if (pictures.empty() || !boardTemplate) {
        engine::LogWarning("ColouringBook: " + GetObject().Path() + " has no pictures or no board; it is finished at once");
        finished = true;
        if (finishButton) finishButton->SetActive(true);
        return;
    }
    ShowPicture(0);
}

void ColouringBook::ShowPicture(int index) {
    engine::World& world = *GetWorld();
    if (board) world.Destroy(&board->GetObject());
    current = index;
    auto cover = engine::TextureOfSprite(pictures[size_t(index)]);
    if (!cover) {
        // A picture that draws nothing is passed over.
        engine::LogWarning("ColouringBook: picture " + std::to_string(index) + " draws nothing; skipped");
        if (index + 1 < int(pictures.size())) return ShowPicture(index + 1);
        finished = true;
        if (finishButton) finishButton->SetActive(true);
        return;
    }
    auto page = std::make_shared<engine::PixelTexture>(cover->Width(), cover->Height());
    page->MutablePixels() = drawing::ColouringPage({cover->Pixels().data(), cover->Width(), cover->Height()});
    page->MarkAllChanged();

    engine::Object* o = world.Instantiate(*boardTemplate, boardPlace.Get());
    o->SetName("Picture" + std::to_string(index));
    o->SetActive(true);
    DrawController* b = o->GetComponent<DrawController>();
    auto* renderer = o->GetComponent<engine::SpriteRenderer>();
    if (!b || !renderer) {
        engine::LogError("ColouringBook: the board template has no drawing board or renderer");
        world.Destroy(o);
        return;
    }
    renderer->sprite = engine::Sprite::FromTexture(page);
    b->setCoverText(cover);
    board = b;
    ApplyTool();
    const engine::Vec3 scale = o->LocalScale();
    o->SetLocalScale(scale * 0.6f);
    engine::Tween::Scale(o, scale, kPopSeconds).SetEase(engine::Ease::OutBack);
    PlayGame(soundNext);
    engine::Trace("colouring", "stage " + std::to_string(index + 1) + " " + pictures[size_t(index)].glyph);
}

void ColouringBook::Choose(ColouringTool* tool) {
    if (!tool) return;
    if (ColouringTool* old = chosen.Get(); old && old != tool) old->SetChosen(false);
    if (chosen.Get() != tool) tool->SetChosen(true);
    chosen = tool;
    ApplyTool();
}

void ColouringBook::ApplyTool() {
    DrawController* b = board.Get();
    ColouringTool* tool = chosen.Get();
    if (!b || !tool) return;
    b->mode = tool->mode;
    b->myColor = {tool->colour.r, tool->colour.g, tool->colour.b, 1};
    b->R = tool->radius;
    if (!tool->stamp.IsNone()) b->muc = tool->stamp;
    b->Reset();
}

void ColouringBook::OnUpdate() {
    if (!celebrating && board && board->checkEnd && !finished) {
        celebrating = true;
        StartRoutine(Celebrate());
    }
    UpdateMarks();
}

void ColouringBook::UpdateMarks() {
    DrawController* b = board.Get();
    Marked now;
    if (finished) {
        if (finishButton && finishButton->ActiveInHierarchy()) now.kind = Marked::Finish;
    } else if (!celebrating && b && b->Ready() && !b->checkEnd && b->CoverTexture() && rubFrom && rubTo) {
        const engine::PixelTexture& page = *b->eraseTex;
        const engine::PixelTexture& cover = *b->CoverTexture();
        drawing::RowToDo row = drawing::MostToDo({page.Pixels().data(), page.Width(), page.Height()},
                                                 {cover.Pixels().data(), cover.Width(), cover.Height()});
        if (row.count > 0) now = {Marked::Rub, row.y, row.x0, row.x1, chosen.Get() != firstTool.Get()};
    }
    if (now == marked) return;
    marked = now;
    toolkit::NextTouch::Clear(*this);
    if (now.kind == Marked::Finish) {
        toolkit::NextTouch::Tap(*this, *finishButton);
    } else if (now.kind == Marked::Rub) {
        // The pixel row back to world units, as a stroke maps a point to pixels.
        const engine::PixelTexture& page = *b->eraseTex;
        const float perUnit = float(std::max(b->fixCicle, 1));
        const engine::Vec3 at = b->GetObject().Position();
        auto world = [&](int px, int size) { return (float(px) - float(size / 2) + float(b->R / 2)) / perUnit; };
        const float y = at.y + world(now.y, page.Height());
        float x0 = at.x + world(now.x0, page.Width()), x1 = at.x + world(now.x1, page.Width());
        if (x1 - x0 < 1) x0 -= 0.5f, x1 += 0.5f; // a drag, however little is left
        rubFrom->SetPosition({x0, y, rubFrom->Position().z});
        rubTo->SetPosition({x1, y, rubTo->Position().z});
        if (now.crayonFirst && firstTool) toolkit::NextTouch::Tap(*this, firstTool->GetObject());
        toolkit::NextTouch::Drag(*this, *rubFrom, *rubTo);
    }
}

engine::Routine ColouringBook::Celebrate() {
    const bool last = current + 1 >= int(pictures.size());
    // The finished picture is kept as it is while it is celebrated (and,
    // the last one, for good): no tool changes it any more.
    if (board) board->SetEnabled(false);
    engine::Trace("colouring", "stage " + std::to_string(current + 1) + " done");
    PlayGame(last ? soundFinish : soundDone);
    Cheer(guide.Get());
    if (last) {
        finished = true;
        if (finishEffect && board)
            if (engine::Object* fx = GetWorld()->Instantiate(*finishEffect, board->GetObject().Position())) fx->SetActive(true);
    }
    co_await engine::Wait(celebrateSeconds);
    if (guide) guide->PlayAnimation(0, "idle", true);
    if (last) {
        if (finishButton) finishButton->SetActive(true);
        co_return;
    }
    if (board) engine::Tween::Scale(&board->GetObject(), engine::Vec3{0, 0, 1}, kPopSeconds * 0.6f).SetEase(engine::Ease::InBack);
    co_await engine::Wait(kPopSeconds * 0.6f);
    ShowPicture(current + 1);
    celebrating = false;
}

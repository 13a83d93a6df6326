#include "games/livingroom/living_room_manager.h"

#include <algorithm>

#include "games/drawing/board_pixels.h"
#include "games/drawing/draw_controller.h"
#include "games/livingroom/room_common.h"
#include "games/livingroom/room_steps.h"
#include "games/livingroom/tidy_toys.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(LivingRoomManager)

engine::Handle<LivingRoomManager> LivingRoomManager::Instance;

void LivingRoomManager::Describe(engine::TypeBuilder<LivingRoomManager>& t) {
    t.Field("firstTouch", &LivingRoomManager::firstTouch)
        .Field("wipeTools", &LivingRoomManager::wipeTools)
        .Field("wipeBoards", &LivingRoomManager::wipeBoards)
        .Field("wipeSpot", &LivingRoomManager::wipeSpot);
}

void LivingRoomManager::OnCreate() {
    if (LivingRoomManager* live = Instance.Get(); live && live != this && !live->GetObject().DestroyQueued()) {
        engine::LogWarning("LivingRoomManager: one is already running; this copy removes itself");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    Instance = this;
    if (wipeTools.size() != wipeBoards.size())
        engine::LogWarning("LivingRoomManager: " + std::to_string(wipeTools.size()) + " wiping tools for " +
                           std::to_string(wipeBoards.size()) + " boards; the tools without a board are not marked");
}

void LivingRoomManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void LivingRoomManager::OnUpdate() { UpdateMarks(); }

namespace {
bool Shown(const engine::Object* o) { return o && o->ActiveInHierarchy() && !o->DestroyQueued(); }
} // namespace

bool LivingRoomManager::WipeMark(engine::Object& tool, DrawController& board, Mark& out) {
    if (!wipeSpot || !board.IsActiveAndEnabled() || !board.Ready() || board.checkClear1) return false;
    const engine::PixelTexture& tex = *board.eraseTex;
    const int w = tex.Width(), h = tex.Height();
    // The first sample the board's own check still counts, from the bottom
    // row up, so the hint leads the tool across what is left.
    const int sx = drawing::SampleStep(w), sy = drawing::SampleStep(h);
    const auto& px = tex.Pixels();
    for (int y = 0; y < h; y += sy)
        for (int x = 0; x < w; x += sx) {
            if (px[size_t(y) * size_t(w) + size_t(x)].a <= 5) continue;
            const float perUnit = float(std::max(board.fixCicle, 1));
            const engine::Vec3 at = board.GetObject().Position();
            const engine::Vec2 spot{at.x + (float(x) - float(w / 2) + float(board.R / 2)) / perUnit,
                                    at.y + (float(y) - float(h / 2) + float(board.R / 2)) / perUnit};
            if (spot.x != spotAt.x || spot.y != spotAt.y) {
                spotAt = spot;
                wipeSpot->SetPosition({spot.x, spot.y, wipeSpot->Position().z});
                marked.clear(); // the place moved: mark it again
            }
            out = {&tool, wipeSpot.Get(), board.pen.Get()};
            return true;
        }
    return false;
}

std::vector<LivingRoomManager::Mark> LivingRoomManager::Wanted() {
    std::vector<Mark> want;
    engine::World& world = *GetWorld();
    // Tidying: every toy onto the bin, every thing onto its own place.
    ThungDungDo* bin = nullptr;
    for (ThungDungDo* b : world.FindObjectsOfType<ThungDungDo>())
        if (b->IsActiveAndEnabled() && !b->Full()) bin = b;
    std::vector<BoxViTriVat*> places = world.FindObjectsOfType<BoxViTriVat>();
    for (KeoDoChoi* item : world.FindObjectsOfType<KeoDoChoi>()) {
        engine::Object& o = item->GetObject();
        if (item->Delivered() || !Shown(&o) || !rooms::AreaEnabled(o)) continue;
        if (o.Tag() == ThungDungDo::kToyTag) {
            if (bin) want.push_back({&o, &bin->GetObject(), nullptr});
            continue;
        }
        for (BoxViTriVat* place : places)
            if (!place->Filled() && place->nameVat == o.Name() && Shown(&place->GetObject()))
                want.push_back({&o, &place->GetObject(), nullptr});
    }
    // The spray onto the film it makes.
    for (KeoNuocLau* spray : world.FindObjectsOfType<KeoNuocLau>()) {
        if (!Shown(&spray->GetObject())) continue;
        for (VetNuocLau* film : world.FindObjectsOfType<VetNuocLau>())
            if (!film->Done()) want.push_back({&spray->GetObject(), &film->GetObject(), spray->nuoc.Get()});
    }
    // The wiping tools over what is left to wipe; one spot at a time.
    for (size_t i = 0; i < wipeTools.size() && i < wipeBoards.size(); ++i) {
        engine::Object* tool = wipeTools[i].Get();
        engine::Object* boardObject = wipeBoards[i].Get();
        if (!Shown(tool) || !Shown(boardObject)) continue;
        DrawController* board = boardObject->GetComponent<DrawController>();
        Mark m;
        if (board && WipeMark(*tool, *board, m)) {
            want.push_back(m);
            break;
        }
    }
    // The watering can onto the plant.
    for (KeoBinhTuoiCay* can : world.FindObjectsOfType<KeoBinhTuoiCay>()) {
        if (!Shown(&can->GetObject())) continue;
        for (CayTuoi* plant : world.FindObjectsOfType<CayTuoi>())
            if (!plant->Done()) want.push_back({&can->GetObject(), &plant->GetObject(), can->nuoc.Get()});
    }
    if (want.empty() && Shown(firstTouch.Get())) want.push_back({firstTouch.Get(), nullptr, nullptr});
    return want;
}

void LivingRoomManager::UpdateMarks() {
    std::vector<Mark> want = Wanted();
    if (want == marked) return;
    marked = want;
    toolkit::NextTouch::Clear(*this);
    for (const Mark& m : want) {
        if (!m.target) {
            toolkit::NextTouch::Tap(*this, *m.item);
            continue;
        }
        toolkit::DragOptions options;
        options.tip = m.tip;
        toolkit::NextTouch::Drag(*this, *m.item, *m.target, options);
    }
}

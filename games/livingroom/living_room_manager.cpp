/*
 * Watches the room's objects each frame and derives two things from them: the marks for the next
 * touch and the stage reached. It drives no step itself; Wanted and StageNow query the world
 * afresh on each call, so the steps need not report to it. UpdateMarks registers the wanted marks
 * again when the list differs from the previous one, and OnUpdate traces a stage when it is higher
 * than the last.
 */
#include "games/livingroom/living_room_manager.h"

#include "games/chores/beraketthuc.h"
#include "games/chores/chores_steps.h"
#include "games/chores/wiping_tools.h"
#include "games/livingroom/room_steps.h"
#include "games/livingroom/tidy_toys.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(LivingRoomManager)

engine::Handle<LivingRoomManager> LivingRoomManager::Instance;

void LivingRoomManager::Describe(engine::TypeBuilder<LivingRoomManager>& t) {
    t.Field("firstTouch", &LivingRoomManager::firstTouch);
}

// The first manager alive keeps Instance and a later copy destroys itself. One already queued for
// destruction does not count, so a new room can take over while the old one is still going.
void LivingRoomManager::OnCreate() {
    if (LivingRoomManager* live = Instance.Get(); live && live != this && !live->GetObject().DestroyQueued()) {
        engine::LogWarning("LivingRoomManager: one is already running; this copy removes itself");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    Instance = this;
}

void LivingRoomManager::OnDestroy() {
    // A rejected copy also comes through here, and it must not clear the handle of the manager
    // that is still running.
    if (Instance.Get() == this) Instance.Reset();
}

void LivingRoomManager::OnUpdate() {
    UpdateMarks();
    static const char* const kStageNames[] = {"", "the character", "tidying", "window", "plant", "floor", "goodbye"};
    // The stage can only rise: if the mop is hidden after stage 5 and StageNow falls back to 1,
    // stage stays 5 and nothing is traced. StageNow returns 1 to 6, which all lie inside
    // kStageNames.
    if (const int now = StageNow(); now > stage) {
        stage = now;
        engine::Trace(GetObject().GetScene() ? GetObject().GetScene()->Name() : "rooms",
                      "stage " + std::to_string(stage) + " " + kStageNames[stage]);
    }
}

// Tests the steps from last to first, so when objects of two steps are on screen together the
// later step wins. With no match the room is still at the character, stage 1.
int LivingRoomManager::StageNow() {
    engine::World& world = *GetWorld();
    auto shown = [](engine::Component* c) { return c && c->GetObject().ActiveInHierarchy(); };
    for (beraketthuc* end : world.FindObjectsOfType<beraketthuc>())
        if (shown(end)) return 6;
    for (Keochoilaunha* mop : world.FindObjectsOfType<Keochoilaunha>())
        if (shown(mop)) return 5;
    for (KeoBinhTuoiCay* can : world.FindObjectsOfType<KeoBinhTuoiCay>())
        if (shown(can)) return 4;
    for (VetNuocLau* film : world.FindObjectsOfType<VetNuocLau>())
        if (shown(film)) return 3;
    for (KeoDoChoi* item : world.FindObjectsOfType<KeoDoChoi>())
        if (item->AreaOn()) return 2;
    return 1;
}

namespace {
bool Shown(const engine::Object* o) { return o && o->ActiveInHierarchy() && !o->DestroyQueued(); }
} // namespace

// Builds the list from scratch in a fixed order: tidying, spray, watering can, then the fallback.
// The order matters because UpdateMarks compares lists entry by entry.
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
        // Before the character switches their areas on, and after delivery, things cannot be taken
        // and so get no mark.
        if (item->Delivered() || !Shown(&o) || !chores::AreasOn(o)) continue;
        if (o.Tag() == ThungDungDo::kToyTag) {
            if (bin) want.push_back({&o, &bin->GetObject(), nullptr});
            continue;
        }
        // A thing fits a place whose nameVat equals its object name; two free places with the same
        // name give two marks.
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
    // The watering can onto the plant.
    for (KeoBinhTuoiCay* can : world.FindObjectsOfType<KeoBinhTuoiCay>()) {
        if (!Shown(&can->GetObject())) continue;
        for (CayTuoi* plant : world.FindObjectsOfType<CayTuoi>())
            if (!plant->Done()) want.push_back({&can->GetObject(), &plant->GetObject(), can->nuoc.Get()});
    }
    // firstTouch is used when no drag is possible, and it has no target, which UpdateMarks reads
    // as a tap.
    if (want.empty() && Shown(firstTouch.Get())) want.push_back({firstTouch.Get(), nullptr, nullptr});
    return want;
}

void LivingRoomManager::UpdateMarks() {
    std::vector<Mark> want = Wanted();
    if (want == marked) return;
    // The kept pointers may outlive their objects; they serve for comparison alone, and the loop
    // below reads want.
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

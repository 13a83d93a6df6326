/*
 * Polls the scene on each update and turns what it finds into stage traces and touch marks.
 * OnUpdate() traces first, then has Wanted() build the list of pairs and passes it to NextTouch if
 * it differs from the last one. Wanted() tries the steps in play order and returns at the first
 * group that yields a mark. Cheer() is called from outside, through Instance.
 */
#include "games/laundry/laundry_manager.h"

#include "games/chores/beraketthuc.h"
#include "games/laundry/buong_giat.h"
#include "games/laundry/do_nuoc_giat.h"
#include "games/laundry/dong_may_giat.h"
#include "games/laundry/gio_quan_ao.h"
#include "games/laundry/ironing.h"
#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "games/laundry/mo_may_giat.h"
#include "games/laundry/nhat_ao.h"
#include "games/laundry/on_giat.h"
#include "games/laundry/phoi_do.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/particle_emitter.h"
#include "platform/tween/tween.h"
#include "shell/shell_services.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(LaundryManager)

engine::Handle<LaundryManager> LaundryManager::Instance;

void LaundryManager::Describe(engine::TypeBuilder<LaundryManager>& t) { t.Field("helper", &LaundryManager::helper); }

void LaundryManager::OnCreate() {
    // A manager already queued for destruction does not count, so its successor can take over. The
    // rejected copy returns before registering, so its loadingReset stays -1 and its OnDestroy()
    // leaves Instance and the registered reset alone.
    if (LaundryManager* live = Instance.Get(); live && live != this && !live->GetObject().DestroyQueued()) {
        engine::LogWarning("LaundryManager: one is already running; this copy removes itself");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    Instance = this;
    // Every visit starts with no garment hung, also one that did not come
    // through the loading screen; the way out through it (or the list
    // button) puts the count back too.
    NhanQuanAoPhoi::tong = 0;
    loadingReset = ShellServices::AddLoadingReset([] { NhanQuanAoPhoi::tong = 0; });
}

void LaundryManager::OnDestroy() {
    if (loadingReset >= 0) ShellServices::RemoveLoadingReset(loadingReset);
    loadingReset = -1;
    if (Instance.Get() == this) Instance.Reset();
}

void LaundryManager::Cheer() {
    engine::Object* cat = helper.Get();
    if (!cat) return;
    // Finishes a hop still running, so a quick second cheer starts from the resting position and
    // the cat does not drift.
    engine::Tween::Complete(cat);
    engine::Tween::PunchPosition(cat, {0, 0.5f, 0}, {.seconds = 0.6f, .vibrato = 2});
    if (auto* hearts = cat->GetComponent<engine::ParticleEmitter>()) hearts->Emit(8);
}

namespace {

bool Live(const engine::Component* c) { return c && c->IsActiveAndEnabled() && !c->GetObject().DestroyQueued(); }

// Depth first: a child's own subtree is searched before its next sibling, and the first match
// wins. The root's own name is not tested.
engine::Object* FindNamedBelow(engine::Object& root, const std::string& name) {
    for (const auto& child : root.Children()) {
        if (child->Name() == name) return child.get();
        if (engine::Object* found = FindNamedBelow(*child, name)) return found;
    }
    return nullptr;
}

} // namespace

std::vector<LaundryManager::Mark> LaundryManager::Wanted() const {
    engine::World& world = *GetWorld();
    std::vector<Mark> wanted;
    // An item whose target is missing gets no mark. Entries pushed with an empty target further
    // down become taps in OnUpdate().
    auto drag = [&](engine::Object& item, engine::Object* target) {
        if (target) wanted.push_back({&item, target});
    };

    // Sorting and loading the drum: every free garment to where it goes.
    GioQuanAoTrang* white = nullptr;
    GioQuanAoMau* colour = nullptr;
    for (auto* b : world.FindObjectsOfType<GioQuanAoTrang>()) if (Live(b)) white = b;
    for (auto* b : world.FindObjectsOfType<GioQuanAoMau>()) if (Live(b)) colour = b;
    BuongGiat* drum = nullptr;
    for (auto* d : world.FindObjectsOfType<BuongGiat>()) if (Live(d)) drum = d;
    for (NhatAo* garment : world.FindObjectsOfType<NhatAo>()) {
        engine::Object& o = garment->GetObject();
        if (!Live(garment) || !chores::AreasOn(o)) continue;
        if (o.Tag() == laundry::kTagWhite && white) drag(o, &white->GetObject());
        else if (o.Tag() == laundry::kTagColour && colour) drag(o, &colour->GetObject());
        else if (o.Tag() == laundry::kTagWash && drum) drag(o, &drum->GetObject());
    }
    // A garment that can still be dragged holds back the later steps, so the door and the button
    // are not marked yet.
    if (!wanted.empty()) return wanted;

    for (MoMayGiat* door : world.FindObjectsOfType<MoMayGiat>())
        if (Live(door) && door->bam) wanted.push_back({&door->GetObject(), {}});
    for (dongmaygiat* door : world.FindObjectsOfType<dongmaygiat>())
        if (Live(door) && chores::AreasOn(door->GetObject())) wanted.push_back({&door->GetObject(), {}});
    for (DoNuocGiat* bottle : world.FindObjectsOfType<DoNuocGiat>()) {
        if (!Live(bottle) || bottle->Done()) continue;
        engine::Object& o = bottle->GetObject();
        drag(o, FindNamedBelow(*o.Root(), laundry::kTrayName));
    }
    // The button's areas are off while the machine runs, so it has no mark until it can be pressed
    // again.
    for (OnGiat* button : world.FindObjectsOfType<OnGiat>())
        if (Live(button) && !button->Finished() && chores::AreasOn(button->GetObject()))
            wanted.push_back({&button->GetObject(), {}});
    if (!wanted.empty()) return wanted;

    // Hanging: each garment to the first free peg.
    engine::Object* freePeg = nullptr;
    // Keeps the first free peg found; the live garments all point to it, and once it holds one, a
    // later update picks another.
    for (NhanQuanAoPhoi* peg : world.FindObjectsOfType<NhanQuanAoPhoi>())
        if (Live(peg) && !peg->Holds() && !freePeg) freePeg = &peg->GetObject();
    for (LayQuanAoPhoi* garment : world.FindObjectsOfType<LayQuanAoPhoi>())
        if (Live(garment) && freePeg) drag(garment->GetObject(), freePeg);
    if (!wanted.empty()) return wanted;

    // Ironing: the iron onto the wrinkle that can be ironed now.
    Controllerla* board = Controllerla::laao.Get();
    // conchon is set before the garment reaches the board, so the areas check holds the mark back
    // until chay() turns them on.
    KeoBanLa* iron = KeoBanLa::banla.Get();
    if (Live(board) && Live(iron))
        if (engine::Object* wrinkle = board->conchon.Get(); wrinkle && !wrinkle->DestroyQueued() && chores::AreasOn(*wrinkle))
            drag(iron->GetObject(), wrinkle);
    return wanted;
}

void LaundryManager::TraceStage() {
    static const char* const kNames[] = {"", "sorting", "washing", "hanging", "ironing", "goodbye"};
    engine::World& world = *GetWorld();
    auto any = [](const auto& list) {
        for (const auto* c : list)
            if (c->GetObject().ActiveInHierarchy()) return true;
        return false;
    };
    // Later stages are tested first, so with the board and a peg both active the result is 4.
    // Sorting is the fallback when none is found.
    int now = 1;
    if (any(world.FindObjectsOfType<beraketthuc>())) now = 5;
    else if (any(world.FindObjectsOfType<Controllerla>())) now = 4;
    else if (any(world.FindObjectsOfType<NhanQuanAoPhoi>())) now = 3;
    else if (any(world.FindObjectsOfType<BuongGiat>())) now = 2;
    // The stage can only rise: after stage 4, a result of 2 is ignored. A stage that was jumped
    // over is not traced.
    if (now <= stage) return;
    stage = now;
    engine::Trace("laundry", "stage " + std::to_string(stage) + " " + kNames[stage]);
}

void LaundryManager::OnUpdate() {
    TraceStage();
    std::vector<Mark> wanted = Wanted();
    // An unchanged list leaves NextTouch alone; without this its marks would be cleared and set
    // again on each update.
    if (wanted == marks) return;
    marks = std::move(wanted);
    toolkit::NextTouch::Clear(*this);
    for (const Mark& m : marks) {
        engine::Object* item = m.item.Get();
        if (!item) continue;
        if (engine::Object* target = m.target.Get()) toolkit::NextTouch::Drag(*this, *item, *target);
        else toolkit::NextTouch::Tap(*this, *item);
    }
}

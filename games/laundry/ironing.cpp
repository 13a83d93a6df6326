/*
 * Runs ironing as a loop between three components: the board draws a garment and makes its wrinkle
 * touchable, the held plate fades that wrinkle through physics contacts, and the finished wrinkle
 * makes the plate call Tiep() on the board for the next draw. They find each other through the
 * static handles laao and banla, set in OnStart and cleared in OnDestroy, so a caller must expect
 * an empty handle.
 */
#include "games/laundry/ironing.h"

#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(Controllerla)
ENGINE_DEFINE_COMPONENT(KeoBanLa)
ENGINE_DEFINE_COMPONENT(boxla)

engine::Handle<Controllerla> Controllerla::laao;
engine::Handle<KeoBanLa> KeoBanLa::banla;

// ---- the board

void Controllerla::Describe(engine::TypeBuilder<Controllerla>& t) {
    t.Field("ao", &Controllerla::ao)
        .Field("bera", &Controllerla::bera)
        .Field("target2", &Controllerla::target2)
        .Operation("Tiep", [](Controllerla& c) { c.Tiep(); });
}

// ao stays as the scene gave it; the draws use up the copy in myAL. An empty handle is left out,
// so four entries with one empty give three draws and a warning.
void Controllerla::OnStart() {
    laao = this;
    myAL.clear();
    for (auto& garment : ao)
        if (garment) myAL.push_back(garment);
    if (myAL.size() != ao.size()) engine::LogWarning("Controllerla: a garment of the board is missing; the others are ironed");
    random();
}

void Controllerla::OnDestroy() {
    if (laao.Get() == this) laao.Reset();
}

void Controllerla::random() {
    // Garments destroyed meanwhile are no longer waiting.
    std::erase_if(myAL, [](const engine::Handle<engine::Object>& g) { return !g; });
    if (myAL.empty()) {
        // Tiep() can call here again after the last garment; ended keeps the ending from being
        // activated twice.
        if (ended) return;
        ended = true;
        if (engine::Object* ending = bera.Get()) ending->SetActive(true);
        return;
    }
    // The draw is over the garments still waiting, not a fixed four.
    const int index = engine::Rng().Range(0, int(myAL.size()));
    // The handle is copied before the erase, which shifts later entries down. With four waiting
    // and index 2, the fourth moves into slot 2 and num becomes 3.
    dcchon = myAL[index];
    StartRoutine(chay(dcchon));
    myAL.erase(myAL.begin() + index);
    num = int(myAL.size());
}

// Takes the handle by value, so this run keeps its own garment, and checks it again after each
// wait because the garment may be destroyed in between.
engine::Routine Controllerla::chay(engine::Handle<engine::Object> garment) {
    co_await engine::Wait(0.1f);
    engine::Object* g = garment.Get();
    if (!g) co_return;
    g->SetParent(&GetObject(), true);
    conchon = g->ChildCount() > 0 ? g->Child(0) : nullptr;
    co_await engine::Wait(1.4f);
    chores::PlayGame(3);
    if (engine::Object* moving = garment.Get())
        engine::Tween::Move(moving, GetObject().Position(), 0.3f).SetEase(engine::Ease::Linear);
    co_await engine::Wait(0.3f);
    if (garment) chores::SetAreas(conchon.Get(), true);
}

// random() starts the next garment's routine at once, so its arrival overlaps this turn and slide.
// Without target2 the garment turns where it lies; if it is already gone, the next is still drawn.
void Controllerla::Tiep() {
    chores::PlayGame(3);
    if (engine::Object* done = dcchon.Get()) {
        engine::Tween::Rotate(done, 180, 0.3f).SetEase(engine::Ease::Linear);
        const engine::Vec3 pile = target2 ? target2->Position() : done->Position();
        engine::Tween::Move(done, pile, 0.5f).SetEase(engine::Ease::Linear);
    }
    random();
}

// ---- the iron

void KeoBanLa::Describe(engine::TypeBuilder<KeoBanLa>& t) { t.Field("hd", &KeoBanLa::hd); }

void KeoBanLa::OnStart() {
    banla = this;
    const engine::Vec3 p = GetObject().Position();
    posStart_x = p.x, posStart_y = p.y, posStart_z = p.z;
    boxLa = GetObject().ChildCount() > 0 ? GetObject().Child(0) : nullptr;
    StartRoutine(bathd());
}

void KeoBanLa::OnDestroy() {
    if (banla.Get() == this) banla.Reset();
}

engine::Routine KeoBanLa::bathd() {
    co_await engine::Wait(kStartSeconds);
    SetArea(true);
    chores::Show(hd, true);
}

void KeoBanLa::Pressed() {
    On = true;
    chores::PlayGame(4);
    chores::Show(boxLa, true);
    chores::DestroyIfSet(hd);
}

void KeoBanLa::ReleaseStep() {
    // Released() clears On, so a call when nothing is held, or a second one, plays no sound and
    // starts no glide.
    if (!On) return;
    keo = false; // the finger may still be down: it moves the iron no more
    Released(true);
}

void KeoBanLa::Released(bool released) {
    On = false;
    chores::Show(boxLa, false);
    if (!released) return;
    chores::PlayGame(2);
    GlideHome({posStart_x, posStart_y, posStart_z}, 0.3f, engine::Ease::Linear);
}

// ---- the hot plate

void boxla::Describe(engine::TypeBuilder<boxla>& t) {
    t.Field("effectxong", &boxla::effectxong).Field("khoi", &boxla::khoi).Operation("bo", [](boxla& b) { b.bo(); });
}

void boxla::Steam(bool on) {
    if (engine::Object* steam = khoi.Get()) steam->SetActive(on);
}

void boxla::OnContactEnter(engine::ContactArea& other) {
    if (other.GetObject().Tag() == laundry::kTagWrinkle) Steam(true);
}

void boxla::OnContactExit(engine::ContactArea& other) {
    if (other.GetObject().Tag() == laundry::kTagWrinkle) Steam(false);
}

// Put away (the iron let go, by the child or by the end of a wrinkle): the
// steam goes with it even if no contact end reaches the plate.
void boxla::OnDisable() { Steam(false); }

void boxla::OnContactStay(engine::ContactArea& other) {
    engine::Object& wrinkle = other.GetObject();
    // A wrinkle queued for destruction may still report contact; finishing it again would start a
    // second boLater() and so draw an extra garment.
    if (wrinkle.Tag() != laundry::kTagWrinkle || wrinkle.DestroyQueued()) return;
    engine::SpriteRenderer* sprite = laundry::SpriteOf(&wrinkle);
    if (!sprite) return;
    sprite->SetAlpha(sprite->Alpha() - kFadeStep);
    // From alpha 1, 133 steps leave about 0.0025, so step 134 gets to zero or below and runs the
    // finish.
    if (sprite->Alpha() > 0) return;
    chores::Talk();
    laundry::Cheer();
    Steam(false);
    if (KeoBanLa* iron = KeoBanLa::banla.Get()) iron->ReleaseStep();
    StartRoutine(boLater());
    chores::Spawn(effectxong, wrinkle.Position());
    GetWorld()->Destroy(&wrinkle);
}

engine::Routine boxla::boLater() {
    co_await engine::Wait(0.5f);
    bo();
}

void boxla::bo() {
    if (Controllerla* board = Controllerla::laao.Get()) board->Tiep();
}

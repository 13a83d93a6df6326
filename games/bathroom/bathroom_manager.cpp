/*
 * Holds the one live manager of the scene in Instance and answers for the stages, which reach it
 * through bathroom::Cheer. A second copy removes itself on creation, before it can replace the
 * first. The last step goes through End, which needs a character carrying a beraketthuc.
 */
#include "games/bathroom/bathroom_manager.h"

#include "games/bathroom/bathroom_objects.h"
#include "games/chores/beraketthuc.h"
#include "games/chores/chores_steps.h"
#include "games/dressup/nvc.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(BathroomManager)

engine::Handle<BathroomManager> BathroomManager::Instance;

void BathroomManager::Describe(engine::TypeBuilder<BathroomManager>& t) {
    t.Field("firstTouch", &BathroomManager::firstTouch)
        .Field("character", &BathroomManager::character)
        .Field("stepEffect", &BathroomManager::stepEffect)
        .Field("cheerSound", &BathroomManager::cheerSound)
        .Operation("Cheer", [](BathroomManager& m) { m.Cheer(); })
        .Operation("End", [](BathroomManager& m) { m.End(); });
}

void BathroomManager::OnCreate() {
    // A manager already queued for destruction does not count as live, so its successor can take
    // over at once.
    if (BathroomManager* live = Instance.Get(); live && live != this && !live->GetObject().DestroyQueued()) {
        engine::LogWarning("BathroomManager: one is already running; this copy removes itself");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    Instance = this;
}

void BathroomManager::OnStart() {
    if (engine::Object* first = firstTouch.Get()) toolkit::NextTouch::Tap(*this, *first);
}

void BathroomManager::OnDestroy() {
    // A refused copy is destroyed too, and must not empty the live manager's handle.
    if (Instance.Get() == this) Instance.Reset();
}

void BathroomManager::Cheer(const engine::Object* at) {
    chores::PlayGame(cheerSound);
    if (at) chores::Spawn(stepEffect, at->Position());
    if (NVC* c = character.Get(); c && c->GetObject().ActiveInHierarchy()) chores::CharacterReacts(&c->GetObject());
}

void BathroomManager::End() {
    NVC* c = character.Get();
    auto* ending = c ? c->GetObject().GetComponent<beraketthuc>() : nullptr;
    if (!ending) {
        engine::LogWarning("BathroomManager: the character has no ending; the scene stays open");
        return;
    }
    ending->SetEnabled(true);
    // Traces "stage 10 done" and then "stage 11 goodbye". Without an ending the return above
    // leaves the brush stage open.
    bathroom::NextStage(bathroom::Stage::Brush);
}

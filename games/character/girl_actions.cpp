/*
 * Plays the girl's reactions and swaps her hair style. A HairItem press sends its id upwards as a
 * named operation; when that reaches UpdateItemHair she reacts first, then the id is checked, and
 * a new valid style replaces the shown one. Reactions run as routines that return her to idle
 * after a fixed time.
 */
#include "games/character/girl_actions.h"

#include "games/character/character_sound.h"
#include "platform/anim/skeleton.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(GirlActions)
void GirlActions::Describe(engine::TypeBuilder<GirlActions>& t) {
    t.Field("skeletonAnimation", &GirlActions::skeletonAnimation)
        .Field("hairList", &GirlActions::hairList)
        .Field("hoaTai", &GirlActions::hoaTai)
        .Field("kinhHong", &GirlActions::kinhHong)
        .Field("curId", &GirlActions::curId)
        .Operation("UpdateItemHair", [](GirlActions& g, int id) { g.UpdateItemHair(id); })
        .Operation("React", [](GirlActions& g) { g.React(); });
}

void GirlActions::OnUpdate() { ReloadOnKey(); }

void GirlActions::ReloadOnKey() {
#ifndef NDEBUG
    // A developer's key: R plays the girl's scene again from its start. Only
    // in debug builds, where nobody but a developer holds the keyboard.
    if (!engine::Input().KeyDown("R")) return;
    engine::Scene* scene = GetObject().GetScene();
    engine::World* world = GetWorld();
    if (!scene || !world) return;
    // Copied before the unload, because the name is needed again to load the scene afterwards.
    const std::string name = scene->Name();
    engine::Log("GirlActions: developer key R reloads " + name);
    world->UnloadScene(scene);
    world->LoadScene(name, engine::LoadMode::Additive);
#endif
}

void GirlActions::PlayAnimation(const std::string& name, bool loop) {
    // Without a skeleton nothing plays, but a hair change still goes through.
    if (engine::Skeleton* s = skeletonAnimation.Get()) s->PlayAnimation(0, name, loop);
}

void GirlActions::React() { StartRoutine(Reaction()); }

// The return to idle follows the constant, not the end of the animation, so a longer "add_item"
// needs a larger kReactionSeconds.
engine::Routine GirlActions::Reaction() {
    PlayAnimation("add_item", false);
    co_await engine::Wait(kReactionSeconds);
    PlayAnimation("idle", true);
}

// The reaction comes before the check, so each press gets an answer. With three styles and curId
// 0, ids 1 and 2 change the hair, while 0, 3 and -1 only play the move.
void GirlActions::UpdateItemHair(int id) {
    engine::Log("Girl Action " + std::to_string(id));
    React();
    if (id < 0 || id >= int(hairList.size()) || id == curId) return;
    curId = id;
    // Hides the whole list, not just the previous style, so a style left visible in the scene
    // under another id goes too.
    for (auto& hair : hairList)
        if (hair) hair->SetActive(false);
    if (hairList[size_t(id)]) hairList[size_t(id)]->SetActive(true);
    if (hoaTai) hoaTai->SetActive(true);
    if (kinhHong) kinhHong->SetActive(true);
    // Counts changes, not distinct styles: going from 0 to 1 and back to 0 adds 2.
    ++styleChanges;
    sound::Play(sound::kSuccess);
}

ENGINE_DEFINE_COMPONENT(HairItem)
void HairItem::Describe(engine::TypeBuilder<HairItem>& t) {
    t.Field("id", &HairItem::id).Field("goMessage", &HairItem::goMessage).Field("message", &HairItem::message);
}

void HairItem::OnClick() {
    sound::Play(sound::kPress);
    // With no goMessage set, the search for a receiver starts at the button's own object.
    engine::Object* from = goMessage ? goMessage.Get() : &GetObject();
    engine::SendUpwards(*from, message, engine::OpArg(id));
}

} // namespace com::wrenlet::mirel::dance

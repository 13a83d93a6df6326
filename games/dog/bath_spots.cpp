/*
 * Moves each spot on the dog through its numbered states as tagged tools begin to touch it. A
 * contact counts only with the right tag in the right state; it then changes the look, stores the
 * new state and, where a bath step may be finished, calls DogWcManager through Check. The state is
 * stored before that call, so a check that reads the spots finds the new value. The Clean methods
 * change state without calling the manager.
 */
#include "games/dog/bath_spots.h"

#include "games/dog/dog_objects.h"
#include "games/dog/dog_wc_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "shell/con_troller_sound.h"

ENGINE_DEFINE_COMPONENT(GiotNuoc)
ENGINE_DEFINE_COMPONENT(XaBong)
ENGINE_DEFINE_COMPONENT(VetBan)
ENGINE_DEFINE_COMPONENT(Long)

namespace {

bool Is(const engine::ContactArea& other, const char* tag) { return other.GetObject().Tag() == tag; }

// Playing means enabling the animator. With none set nothing plays, but the callers still advance
// the state.
void Play(const engine::Handle<engine::Animator>& a) {
    if (engine::Animator* animator = a.Get()) animator->SetEnabled(true);
}

// The controller's check, when there is a controller.
template <class Fn>
void Check(Fn fn) {
    if (DogWcManager* m = DogWcManager::Get()) fn(*m);
}

void TakeOwnAnimator(engine::Component& spot, engine::Handle<engine::Animator>& animator) {
    if (!animator) animator = spot.GetObject().GetComponent<engine::Animator>();
}

} // namespace

void GiotNuoc::Describe(engine::TypeBuilder<GiotNuoc>& t) {
    t.Field("stateAnim", &GiotNuoc::stateAnim).Field("Effect", &GiotNuoc::Effect).Operation("Clean", [](GiotNuoc& g) { g.Clean(); });
}

void GiotNuoc::Set(int state, bool effect) {
    stateAnim = state;
    dog::ShowObject(Effect, effect);
}

// The else-if chain allows one step per contact: water on a spot in state 0 gives 1, and more
// water does nothing until the sponge has made it 2. Only the steps to 1 and 4 are reported.
void GiotNuoc::OnContactEnter(engine::ContactArea& other) {
    using namespace DogTools;
    if (stateAnim == 0 && Is(other, Water)) {
        Set(1, true);
        Check([](DogWcManager& m) { m.UpdateNuocTam(); });
    } else if (stateAnim == 1 && Is(other, Sponge)) {
        Set(2, false);
    } else if (stateAnim == 2 && Is(other, Water)) {
        Set(3, true);
    } else if (stateAnim == 3 && Is(other, Dryer)) {
        Set(4, false);
        Check([](DogWcManager& m) { m.UpdateXayKho(); });
    }
}

// Sets 3 from whatever state the spot is in, so the dryer still has its step to do.
void GiotNuoc::Clean() { Set(3, true); }

void XaBong::Describe(engine::TypeBuilder<XaBong>& t) {
    t.Field("stateAnim", &XaBong::stateAnim).Field("Effect", &XaBong::Effect).Operation("Clean", [](XaBong& x) { x.Clean(); });
}

void XaBong::OnContactEnter(engine::ContactArea& other) {
    if (stateAnim == 0 && Is(other, DogTools::Sponge)) {
        // Counts down from 3: the first sponge contact leaves 2, the second leaves 1 and makes the
        // foam. Contacts in later states are not counted.
        if (--numCollition <= 1) {
            dog::ShowObject(Effect, true);
            stateAnim = 1;
            Check([](DogWcManager& m) { m.UpdateXabong(); });
        }
    } else if (stateAnim == 1 && Is(other, DogTools::Water)) {
        dog::ShowObject(Effect, false);
        stateAnim = 2;
        Check([](DogWcManager& m) { m.UpdateXabongXa(); });
        // State 2 has no further step, so the area is turned off once the manager has been told.
        if (auto* area = GetObject().GetComponent<engine::ContactArea>()) area->SetEnabled(false);
    }
}

void XaBong::Clean() {
    if (stateAnim > 1) return;
    stateAnim = 2;
    dog::ShowObject(Effect, false);
}

void VetBan::Describe(engine::TypeBuilder<VetBan>& t) {
    t.Field("animator", &VetBan::animator).Field("stateAnim", &VetBan::stateAnim).Operation("Clean", [](VetBan& v) { v.Clean(); });
}

void VetBan::OnStart() {
    numCollition = kContacts;
    TakeOwnAnimator(*this, animator);
}

void VetBan::OnContactEnter(engine::ContactArea& other) {
    if (!Is(other, DogTools::Water)) return;
    // Water is counted in both states, but the state test lets the animator start once: 3 goes to
    // 2, then to 1, which passes.
    if (--numCollition <= 1 && stateAnim == 0) {
        Play(animator);
        stateAnim = 1;
    }
}

void VetBan::Clean() {
    if (stateAnim != 0) return;
    Play(animator);
    stateAnim = 1;
}

void Long::Describe(engine::TypeBuilder<Long>& t) {
    t.Field("animator", &Long::animator).Field("stateAnim", &Long::stateAnim).Operation("Clean", [](Long& l) { l.Clean(); });
}

void Long::OnStart() {
    numCollition = kContacts;
    TakeOwnAnimator(*this, animator);
}

void Long::OnContactEnter(engine::ContactArea& other) {
    if (!Is(other, DogTools::Comb)) return;
    --numCollition;
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->soundDogCare(2);
    // From 5, the fourth comb contact leaves 1, the first value below 2. The sound comes before
    // this test, so a combed tuft still makes it.
    if (numCollition < 2 && stateAnim == 0) {
        Play(animator);
        stateAnim = 1;
        Check([](DogWcManager& m) { m.UpdateLong(); });
    }
}

void Long::Clean() {
    if (stateAnim != 0) return;
    Play(animator);
    stateAnim = 1;
}

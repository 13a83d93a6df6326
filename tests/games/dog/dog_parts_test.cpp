// The dog scenes' small parts on a world built in code: the spots on the dog
// and what each tool does to them, the dog's head and tail animations, and
// the controllers' instances.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "games/dog/animation_helper.h"
#include "games/dog/bath_spots.h"
#include "games/dog/dog_care_manager.h"
#include "games/dog/dog_wc_manager.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/core/file_source.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "shell/con_troller_sound.h"
#include "platform/audio/audio_player.h"
#include "tests/support/sound_recorder.h"
#include "tests/support/world_frames.h"

namespace {

using engine::Object;

// Builds only what a spot or controller needs, without scene files, so a failure here points at
// the part itself and not at the content.
class DogParts : public ::testing::Test {
protected:
    // Stands before soundLog because members are built in order of declaration and the recorder
    // takes the world in its initializer.
    engine::World world;
    // "care2@Loa1" is soundDogCare(2), "bark1@Loa2" soundDog(1).
    testsupport::SoundRecorder soundLog{world};

    DogParts() {
        world.MakeCurrent();
        Object* o = world.CreateObject("Sound");
        auto* sound = o->AddComponent<ConTrollerSound>();
        sound->loa1 = world.CreateObject("Loa1", o)->AddComponent<engine::AudioPlayer>();
        sound->loa2 = world.CreateObject("Loa2", o)->AddComponent<engine::AudioPlayer>();
        sound->dogGame = {"care0", "care1", "care2"};
        sound->dog = {"bark0", "bark1", "bark2"};
        soundLog.AddSilentClips({"care0", "care1", "care2", "bark0", "bark1", "bark2"});
    }
    // A tool touching spot: the contact a tool's area starts there.
    void Touch(engine::Component& spot, const std::string& tag) {
        Object* tool = world.CreateObject("Tool");
        tool->SetTag(tag);
        auto* area = tool->AddComponent<engine::BoxArea>();
        spot.OnContactEnter(*area);
        world.Destroy(tool);
    }
    // The effect starts hidden and goes back through the handle; the caller still has to assign it
    // to its component. The circle area is there so that a test can see it being switched off.
    Object* WithEffect(const std::string& name, engine::Handle<Object>& effect) {
        Object* o = world.CreateObject(name);
        o->AddComponent<engine::CircleArea>();
        Object* e = world.CreateObject("Effect", o);
        e->SetActive(false);
        effect = e;
        return o;
    }
};

// Every tool on every state of a spot: only the listed ones change it.
TEST_F(DogParts, EachSpotChangesOnlyWithItsToolInItsState) {
    using namespace DogTools;
    // One row is one fresh spot: put into state before, stroked strokes times with a single tool,
    // then compared with after and look.
    struct Row {
        const char* spot;
        int before;
        const char* tool;
        int strokes;
        int after;
        bool look; // its wet or foamy look shows
    };
    // Strokes add up within a row. One sponge stroke leaves XaBong at 0 and the second makes it 1;
    // Long is still 0 after three comb strokes and 1 after the fourth. GiotNuoc needs one stroke a
    // step: Water, Sponge, Water, Dryer take it from 0 to 4. Its look starts hidden in every row,
    // so false there means that the strokes did not leave it showing.
    const Row rows[] = {
        {"GiotNuoc", 0, Water, 1, 1, true},   {"GiotNuoc", 0, Sponge, 1, 0, false}, {"GiotNuoc", 0, Dryer, 1, 0, false},
        {"GiotNuoc", 1, Water, 3, 1, false},  {"GiotNuoc", 1, Sponge, 1, 2, false}, {"GiotNuoc", 2, Water, 1, 3, true},
        {"GiotNuoc", 2, Dryer, 1, 2, false},  {"GiotNuoc", 3, Dryer, 1, 4, false},  {"GiotNuoc", 3, Water, 1, 3, false},
        {"GiotNuoc", 4, Water, 2, 4, false},  {"GiotNuoc", 0, Scoop, 1, 0, false},
        {"XaBong", 0, Sponge, 1, 0, false},   {"XaBong", 0, Sponge, 2, 1, true},    {"XaBong", 0, Water, 3, 0, false},
        {"XaBong", 1, Water, 1, 2, false},    {"XaBong", 1, Sponge, 2, 1, true},   {"XaBong", 2, Water, 1, 2, false},
        {"VetBan", 0, Water, 1, 0, false},    {"VetBan", 0, Water, 2, 1, false},    {"VetBan", 0, Sponge, 3, 0, false},
        {"Long", 0, Comb, 3, 0, false},       {"Long", 0, Comb, 4, 1, false},       {"Long", 0, Water, 5, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.spot) + " " + std::to_string(r.before) + " + " + r.tool + " x" + std::to_string(r.strokes));
        engine::Handle<Object> look;
        Object* o = WithEffect(r.spot, look);
        engine::Component* spot = nullptr;
        // The four kinds share no state field, so the lambda asks for each component in turn. The
        // last line needs no check, because an object that is none of the first three was given a
        // Long.
        auto state = [&]() -> int {
            if (auto* g = o->GetComponent<GiotNuoc>()) return g->stateAnim;
            if (auto* x = o->GetComponent<XaBong>()) return x->stateAnim;
            if (auto* v = o->GetComponent<VetBan>()) return v->stateAnim;
            return o->GetComponent<Long>()->stateAnim;
        };
        const std::string kind = r.spot;
        if (kind == "GiotNuoc") {
            auto* g = o->AddComponent<GiotNuoc>();
            // The state is set before the first frame, so the component never runs a frame in
            // another one.
            g->Effect = look, g->stateAnim = r.before, spot = g;
        } else if (kind == "XaBong") {
            auto* x = o->AddComponent<XaBong>();
            x->Effect = look, x->stateAnim = r.before, spot = x;
            // Foam that is already on must be visible before the strokes; otherwise the rinsing
            // row could not show that water hides it.
            if (r.before == 1) look->SetActive(true);
        } else if (kind == "VetBan") {
            // Switched off beforehand, so finding it enabled afterwards proves that the spot
            // started it.
            o->AddComponent<engine::Animator>()->SetEnabled(false);
            spot = o->AddComponent<VetBan>();
        } else {
            o->AddComponent<engine::Animator>()->SetEnabled(false);
            spot = o->AddComponent<Long>();
        }
        testsupport::StepFrames(world, 1);
        for (int i = 0; i < r.strokes; ++i) Touch(*spot, r.tool);
        testsupport::StepFrames(world, 1);
        EXPECT_EQ(state(), r.after);
        EXPECT_EQ(look->ActiveSelf(), r.look);
        // Only VetBan and Long have an animator here, and for both state 1 is the cleaned one. The
        // same number means something else for the other two kinds, which never reach this check.
        if (auto* a = o->GetComponent<engine::Animator>()) {
            EXPECT_EQ(a->Enabled(), r.after == 1) << "cleaned: its animation plays";
        }
        // Limited to the row that goes from 1 to 2. The row that begins at 2 was never rinsed in
        // this test, so nothing has switched its area off.
        if (kind == "XaBong" && r.after == 2 && r.before == 1) {
            EXPECT_FALSE(o->GetComponent<engine::ContactArea>()->Enabled()) << "rinsed: no more contacts";
        }
        // Removed with a frame to spare, so the next row starts without this spot in the world.
        world.Destroy(o);
        testsupport::StepFrames(world, 1);
    }
}

TEST_F(DogParts, TheCombSoundsOnEveryStrokeAlsoOnceTheTuftIsCombed) {
    Object* o = world.CreateObject("Fur");
    auto* tuft = o->AddComponent<Long>();
    testsupport::StepFrames(world, 1);
    // Four strokes comb the tuft and two more land on it afterwards. All six must sound while the
    // state stays at 1, and the water stroke after them must add nothing.
    for (int i = 0; i < 6; ++i) Touch(*tuft, DogTools::Comb);
    Touch(*tuft, DogTools::Water);
    testsupport::StepFrames(world, 1);
    EXPECT_EQ(soundLog.Count("care2@Loa1"), 6);
    EXPECT_EQ(tuft->stateAnim, 1);
}

TEST_F(DogParts, CleanForcesTheCleanedStateOnce) {
    engine::Handle<Object> wet, foam;
    auto* water = WithEffect("Water", wet)->AddComponent<GiotNuoc>();
    water->Effect = wet;
    auto* lather = WithEffect("Foam", foam)->AddComponent<XaBong>();
    lather->Effect = foam;
    // Starts as visible foam, so that Clean has something to hide.
    lather->stateAnim = 1;
    foam->SetActive(true);
    Object* dirt = world.CreateObject("Mud");
    auto* dirtAnimation = dirt->AddComponent<engine::Animator>();
    dirtAnimation->SetEnabled(false);
    auto* mud = dirt->AddComponent<VetBan>();
    testsupport::StepFrames(world, 1);
    // The second round must change nothing. Clean takes water straight from 0 to 3, past the
    // states in between, and calling it again must not push it on to 4.
    for (int i = 0; i < 2; ++i) {
        water->Clean();
        lather->Clean();
        mud->Clean();
    }
    EXPECT_EQ(water->stateAnim, 3);
    EXPECT_TRUE(wet->ActiveSelf());
    EXPECT_EQ(lather->stateAnim, 2);
    EXPECT_FALSE(foam->ActiveSelf());
    EXPECT_EQ(mud->stateAnim, 1);
    EXPECT_TRUE(dirtAnimation->Enabled());
}

// ---- the dog's head and tail -------------------------------------------------

class DogAnimation : public DogParts {
protected:
    // The skeleton paths are relative to this folder. Without the environment variable it is
    // looked for below the working directory. The variable is tested before use because a
    // std::string must not be built from a null pointer.
    engine::FolderSource files{std::string(std::getenv("MIREL_SOURCE_DIR") ? std::getenv("MIREL_SOURCE_DIR") : ".") +
                               "/content/games/dog"};
    AnimationHelper* helper = nullptr;
    engine::Skeleton* head = nullptr;
    engine::Skeleton* tail = nullptr;

    DogAnimation() {
        // Set before any skeleton is created, so the library can already find the files when the
        // first frame runs.
        engine::AnimationSystem::Of(world).Library().SetFileSource(&files);
        Object* dog = world.CreateObject("Dog");
        head = world.CreateObject("Head", dog)->AddComponent<engine::Skeleton>();
        head->skeleton = "skeletons/dog_head.json";
        tail = world.CreateObject("Tail", dog)->AddComponent<engine::Skeleton>();
        tail->skeleton = "skeletons/dog_tail.json";
        helper = dog->AddComponent<AnimationHelper>();
        helper->spineDau = head;
        helper->spineDuoi = tail;
        testsupport::StepFrames(world, 1);
    }
    // Joins head and tail, so one comparison catches either of them being left in the wrong
    // animation.
    std::string Pose() const { return head->CurrentAnimation() + "+" + tail->CurrentAnimation(); }
    // Adds up the three clips, since a bark may be any of them and the tests care only about how
    // many there were.
    int Barks() const {
        return soundLog.Count("bark0@Loa2") + soundLog.Count("bark1@Loa2") + soundLog.Count("bark2@Loa2");
    }
};

TEST_F(DogAnimation, TheSkeletonsHaveEveryAnimationTheDogPlays) {
    for (const char* a : {"dau_idle", "dau_vuive", "dau_vuive2"}) EXPECT_TRUE(head->HasAnimation(a)) << a;
    for (const char* a : {"duoi1", "duoi2"}) EXPECT_TRUE(tail->HasAnimation(a)) << a;
}

TEST_F(DogAnimation, AHappyAnimationReplacesTheOneBeforeAndBarksOnTheNextFrame) {
    // The pose changes within the call but the bark waits for a frame, hence the count of 0 before
    // the step and 1 after it.
    helper->PlayAnim(1);
    EXPECT_EQ(Pose(), "dau_vuive+duoi2");
    EXPECT_EQ(Barks(), 0);
    testsupport::StepFrames(world, 1);
    EXPECT_EQ(Barks(), 1);
    testsupport::StepFor(world, 1);
    // Called about 1 s into the first animation. After 2.5 s more the first one's 3 s are over but
    // the second one's are not, so an old timer left running would show as idle here. The next 0.6
    // s brings the second to 3.1 s and back to idle.
    helper->PlayAnim(2);
    EXPECT_EQ(Pose(), "dau_vuive2+duoi2");
    testsupport::StepFor(world, 2.5f); // past the first one's 3 s
    EXPECT_EQ(Pose(), "dau_vuive2+duoi2");
    testsupport::StepFor(world, 0.6f);
    EXPECT_EQ(Pose(), "dau_idle+duoi1");
    EXPECT_EQ(Barks(), 2);
    // No frame passes between the two calls, so the bark of the first is still pending and has to
    // be called off: the count stays at 2.
    helper->PlayAnim(1);
    helper->PlayAnim(0); // any other kind: idle at once, no bark
    testsupport::StepFor(world, 1);
    EXPECT_EQ(Pose(), "dau_idle+duoi1");
    EXPECT_EQ(Barks(), 2);
}

// ---- the controllers' instances ----------------------------------------------

template <class Controller, class Read>
void OnlyALiveControllerIsTheInstance(engine::World& world, Read instance) {
    Object* first = world.CreateObject("First");
    auto* a = first->AddComponent<Controller>();
    EXPECT_EQ(instance(), a);
    Object* second = world.CreateObject("Second");
    auto* b = second->AddComponent<Controller>();
    EXPECT_EQ(instance(), b) << "the newest one";
    // The older one goes first on purpose. Its teardown may clear the instance only if it still is
    // the instance, otherwise the newer controller would be lost.
    world.Destroy(first);
    testsupport::StepFrames(world, 1);
    EXPECT_EQ(instance(), b) << "a dead one does not clear the live one";
    world.Destroy(second);
    testsupport::StepFrames(world, 1);
    EXPECT_EQ(instance(), nullptr) << "nothing dead is left behind";
}

TEST_F(DogParts, OnlyALiveControllerIsTheInstance) {
    // Both run in the same world one after the other, which works because each run destroys the
    // objects it made.
    OnlyALiveControllerIsTheInstance<DogWcManager>(world, [] { return DogWcManager::Get(); });
    OnlyALiveControllerIsTheInstance<DogCareManager>(world, [] { return DogCareManager::instance.Get(); });
}

} // namespace

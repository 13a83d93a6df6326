// The shared guide character (content/common/skeletons/guide.json): it reads
// without a single problem, has what the games play, loops without a jump,
// and its wave hello ends where idle begins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/anim/skeleton.h"
#include "platform/core/file_source.h"
#include "platform/core/log.h"
#include "platform/anim/animation_system.h"
#include "platform/core/world.h"

using namespace engine;

namespace {

// Without the variable the path is relative to the working directory, so the tests then have to
// run from the source root. The null check matters because a std::string cannot be built from a
// null pointer.
std::string ContentFolder() {
    const char* root = std::getenv("MIREL_SOURCE_DIR");
    return std::string(root ? root : ".") + "/content/common";
}

struct BonePose {
    float rotation;
    Vec2 position, scale;
};

// Every bone's pose in one animation at time t, as the skeleton computes it.
std::vector<BonePose> PoseAt(const SkeletonData& d, const SkeletonAnimation& a, float t) {
    std::vector<BonePose> pose;
    // Starting from the setup pose gives one entry per bone in the order of d.bones, so tl.bone
    // indexes both lists. Whatever the animation does not key keeps its setup value.
    for (const BoneData& b : d.bones) pose.push_back({b.rotation, b.position, b.scale});
    for (const BoneTimeline& tl : a.bones) {
        const BoneData& b = d.bones[tl.bone];
        // Rotation and translation add to the setup, while scale multiplies it: a setup scale of 2
        // keyed at 1.5 gives 3.
        if (!tl.rotate.Empty()) pose[tl.bone].rotation = b.rotation + tl.rotate.Sample(t);
        if (!tl.translate.Empty()) pose[tl.bone].position = b.position + tl.translate.Sample(t);
        if (!tl.scale.Empty()) {
            Vec2 s = tl.scale.Sample(t);
            pose[tl.bone].scale = {b.scale.x * s.x, b.scale.y * s.y};
        }
    }
    return pose;
}

// Both poses must come from PoseAt with this same d, as one index runs through all three lists.
// Angles are compared as plain numbers, so a loop ending at 360 degrees after starting at 0 would
// fail.
void ExpectSamePose(const SkeletonData& d, const std::vector<BonePose>& a, const std::vector<BonePose>& b,
                    const std::string& what) {
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string bone = what + ", bone " + d.bones[i].name;
        EXPECT_NEAR(a[i].rotation, b[i].rotation, 1e-4) << bone;
        EXPECT_NEAR(a[i].position.x, b[i].position.x, 1e-4) << bone;
        EXPECT_NEAR(a[i].position.y, b[i].position.y, 1e-4) << bone;
        EXPECT_NEAR(a[i].scale.x, b[i].scale.x, 1e-4) << bone;
        EXPECT_NEAR(a[i].scale.y, b[i].scale.y, 1e-4) << bone;
    }
}

class GuideContent : public ::testing::Test {
protected:
    GuideContent() : files(ContentFolder()) {}
    SkeletonDataRef Read() {
        std::string bytes, error;
        EXPECT_TRUE(files.Read("skeletons/guide.json", bytes, error)) << error;
        AnimProblems problems;
        SkeletonDataRef d = SkeletonData::ReadText(bytes, problems);
        // Each problem becomes its own failure without stopping the test, so one run lists them
        // all.
        for (auto& p : problems.List()) ADD_FAILURE() << p;
        return d;
    }
    // The library is handed a pointer to this. A World local to a test body is destroyed before
    // the fixture, so the source outlives it.
    FolderSource files;
};

TEST_F(GuideContent, ReadsCleanlyWithTheAnimationsTheGamesPlay) {
    SkeletonDataRef d = Read();
    for (const char* name : {"idle", "idle2", "walk", "win", "lose", "talk"}) {
        const SkeletonAnimation* a = d->FindAnimation(name);
        ASSERT_TRUE(a) << name;
        EXPECT_GT(a->duration, 0.3f) << name;
    }
    // FindBone gives an index, and 0 is a valid bone, hence the comparison with 0 instead of a
    // truth test.
    for (const char* bone : {"root", "hips", "body", "head", "armL", "armR", "legL", "legR"})
        EXPECT_GE(d->FindBone(bone), 0) << bone;
}

TEST_F(GuideContent, LoopsEndWhereTheyBeginAndTheWaveEndsInIdle) {
    SkeletonDataRef d = Read();
    // "idle2" is left out because it need not return to its own start; it is compared with the
    // start of idle below.
    for (const char* name : {"idle", "walk", "win", "lose", "talk"}) {
        const SkeletonAnimation* a = d->FindAnimation(name);
        ASSERT_TRUE(a) << name;
        // PoseAt does not wrap the time, so sampling at the full duration gives the last pose of
        // the pass and not the first pose of the next.
        ExpectSamePose(*d, PoseAt(*d, *a, 0), PoseAt(*d, *a, a->duration), name);
    }
    const SkeletonAnimation* wave = d->FindAnimation("idle2");
    const SkeletonAnimation* idle = d->FindAnimation("idle");
    ASSERT_TRUE(wave && idle);
    ExpectSamePose(*d, PoseAt(*d, *wave, wave->duration), PoseAt(*d, *idle, 0), "idle2 then idle");
}

TEST_F(GuideContent, BuildsAndPlaysInAWorld) {
    World world;
    world.CreateScene("test");
    AnimationSystem::Of(world).Library().SetFileSource(&files);
    LogCapture log;
    Object* o = world.CreateObject("Guide");
    Skeleton* s = o->AddComponent<Skeleton>();
    s->skeleton = "skeletons/guide.json";
    // No step has run since the file was named, so the bones must already be built when the play
    // is accepted and "head" is looked up.
    EXPECT_TRUE(s->PlayAnimation(0, "idle2", false));
    ASSERT_TRUE(s->Bone("head"));
    EXPECT_EQ(s->Bone("head")->Path(), "Guide/root/hips/body/head");
    // 150 steps of a sixtieth are 2.5 s; "idle2" has to be over by then for the track to count as
    // complete.
    for (int i = 0; i < 150; ++i) world.Step(1 / 60.0f);
    EXPECT_TRUE(s->TrackComplete(0));
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0);
}

} // namespace

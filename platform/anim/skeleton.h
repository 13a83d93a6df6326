#pragma once
// A skeletal character on an object: its bones become child objects (so
// other things can hang from them), each slot a child of its bone with a
// SpriteRenderer showing the slot's attachment, tinted by the slot's colour
// times the skeleton's colour. Named animations play on tracks.
//
// - Data: `skeleton` names a skeleton document by content path, or
//   `skeletonData` holds one inline (it wins when both are given). The bones
//   are built when the component is created (or, for one made in code, at
//   the first call or frame after its data is set); objects already below it with
//   a bone's path (a copy of a built skeleton, or a hat placed in scene data
//   under "root/body/head") are taken over instead of made twice.
// - `animation` is played on track 0 once built, looped when `loop` is set.
// - PlayAnimation(track, name, loop) starts the animation from its beginning
//   (also when it is already playing there). Each frame the pose is the setup
//   pose, then track 0, then each higher track overriding what it keys.
//   A track that does not loop holds its last pose once ended.
// - OnComplete(name) fires when a play that does not loop reaches its end
//   (once), and at the end of every pass of a looping one.
// - An animation started in a frame shows its first pose in that frame and
//   moves on from the next one, by the frame's game time times TimeScale.
// - Disabling the component or hiding its object freezes the pose.
// - Drawing: the skeleton sorts as one unit by its sorting layer and order
//   (a SortingGroup on its object, made when missing); inside it, slot i
//   draws at sorting order i.
// - Unknown animation, slot or bone names are a log line and nothing else.
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/clip_clock.h"
#include "platform/anim/skeleton_data.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace engine {

class SpriteRenderer;
class SortingGroup;

class Skeleton : public Component, public AnimationTicker {
    ENGINE_COMPONENT(Skeleton, Component)
public:
    static constexpr int kMaxTracks = 8;

    std::string skeleton;         // content path of a skeleton document
    SkeletonDataRef skeletonData; // an inline skeleton
    std::string animation;        // played on track 0 once built; empty: the setup pose
    bool loop = true;
    float timeScale = 1;          // 0 holds the pose; negative reads as 0
    Color color = Color::White(); // multiplies every slot's colour
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Event<std::string> OnComplete; // the animation's name

    // Returns false (with a log line, nothing else changed) for an unknown
    // name or a track outside 0..kMaxTracks-1.
    bool PlayAnimation(int track, const std::string& name, bool loop);
    bool HasAnimation(const std::string& name);
    // The animation's length in seconds of animation time (TimeScale does not
    // change it); 0 with a log line for an unknown name.
    float Duration(const std::string& name);
    std::vector<std::string> AnimationNames();

    // The animation playing on a track; empty when none.
    std::string CurrentAnimation(int track = 0) const;
    float TrackTime(int track = 0) const; // seconds since it started, loops included
    bool TrackComplete(int track = 0) const; // a play that does not loop has ended
    void ClearTrack(int track);
    void ClearTracks(); // back to the setup pose

    void SetTimeScale(float s) { timeScale = s; }
    float TimeScale() const { return timeScale; }
    void SetColor(Color c);
    Color GetColor() const { return color; }
    void SetAlpha(float a);
    // Slot colours: set replaces the slot's own colour (an animation that
    // keys the slot's colour still wins while it plays).
    bool SetSlotColor(const std::string& slot, Color c);
    bool SetSlotColor(int slotIndex, Color c);
    Color SlotColor(const std::string& slot);
    void ResetSlotColors(); // back to the colours of the data
    int SlotCount();
    std::string SlotName(int slotIndex);

    void SetSortingOrder(int order);
    int SortingOrder() const;
    void SetSortingLayer(const std::string& layer);

    // The bone's object; nullptr (logged) for an unknown bone.
    Object* Bone(const std::string& name);
    Object* SlotObject(const std::string& slot);
    SpriteRenderer* SlotRenderer(const std::string& slot);

    // The data in use (building now if need be); empty data when none could be had.
    const SkeletonData* Data();
    // Uses this data from now on (as skeletonData): the bones are built again,
    // and objects hung on the old bones go with them. Changing the fields has
    // the same effect at the next call or frame.
    void SetSkeletonData(SkeletonDataRef data);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimationTick(float dt) override;

private:
    struct Track {
        const SkeletonAnimation* animation = nullptr;
        std::string name;
        ClipClock clock;
        long long startFrame = -1;
        unsigned generation = 0;
    };
    struct SlotState {
        Handle<Object> object;
        Handle<SpriteRenderer> renderer;
        Color color; // the slot's own colour (data, or set by game code)
        int shownAttachment = -3; // what the renderer holds: -1 own, >= 0 index, -2 hidden, -3 not yet set
    };

    bool EnsureBuilt();
    void Build();
    void DestroyBones();
    void ApplyPose();
    void AdvanceTrack(int index, double dt);
    SortingGroup* Group();
    void WarnOnce(const std::string& key, const std::string& message);
    std::string Origin() const;
    long long FrameCount() const;

    SkeletonDataRef data;
    bool built = false;         // bones are built from data...
    SkeletonDataRef builtData;  // ...taken from the fields as they were then
    std::string builtPath;
    std::vector<Handle<Object>> bones;
    std::vector<SlotState> slots;
    std::vector<Track> tracks;
    Handle<SortingGroup> group;
    unsigned playCount = 0;
    std::set<std::string> warned;
};

} // namespace engine

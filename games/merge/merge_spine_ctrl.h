#pragma once
// MergeSpineCtrl: the character being built. It starts as silhouettes (one
// per part) under its whole figure; each part attached shows that part's
// own skeleton, fades its silhouette and restarts every part's loop so the
// shown parts move in step. When the last part is on, the whole figure
// comes back for its win and its dance, and the scene's finish starts.
// PieceType: one part of the character (its loop, its skeleton, its box).
#include <string>
#include <vector>

#include "platform/anim/skeleton.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/sprite_renderer.h"
#include "games/merge/base_manager.h"

namespace com::wrenlet::mirel::merger {

class MergeSceneManger;

struct PieceType {
    std::string animName;
    bool actived = false;
    engine::Handle<engine::Skeleton> skeletonAnimation;
    engine::Handle<engine::Object> boxCollider; // the part's box: where its star flies from

    void SetActive();
    void RunAnimation();
};

class MergeSpineCtrl : public BaseManager {
    ENGINE_COMPONENT(MergeSpineCtrl, BaseManager)

public:
    static constexpr float kSilhouetteFade = 0.5f;
    static constexpr float kWinAfter = 1.0f;
    static constexpr float kDanceAfter = 1.3f;

    std::vector<PieceType> pieceTypes;
    engine::Handle<engine::Skeleton> baseAnimation;
    std::vector<engine::Handle<engine::SpriteRenderer>> spriteRenderer; // silhouettes by part index
    bool isDone = false;
    engine::Handle<MergeSceneManger> manger;

    void OnCreate() override;
    void OnStart() override;

    void Init();
    void ChangleAnimation(int pice);
    bool CheckDone() const;
    engine::Routine FinishMerge();
    // The part attached last, or none before the first.
    PieceType* GetCurPice();
    int CurPiceIndex() const { return curPice; }

private:
    void FadeSilhouette(int index);
    int curPice = -1;
};

} // namespace com::wrenlet::mirel::merger

#pragma once
// MergeSceneManger: the merge scene's conductor. The child picks a
// character on the selection screen; it drops in as silhouettes and the slot
// machine deals its parts one turn at a time: one reel stops on a real part,
// the others on decoys. Each part placed lights a star; the last one makes
// the character dance to its own music, and the selection screen comes back
// with that character dancing.
//
// Turn timeline (seconds): pick → 2.5 → selection hidden, character drops
// (1) → 3 → spin. Part placed → 2 → star → 3 → next spin. Last part → 0.5
// fanfare → 1.5 → last star → 2 → dance music → 9 → selection.
#include <string>
#include <vector>

#include "games/merge/merge_records.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "toolkit/mono_singleton.h"

namespace com::wrenlet::mirel::merger {

class MechineSlot;
class MergeSelect;
class MergeSpineCtrl;

class MergeSceneManger : public MonoSingleton<MergeSceneManger> {
    ENGINE_COMPONENT(MergeSceneManger, MonoSingleton<MergeSceneManger>)

public:
    static constexpr int kMaxSlots = 4;
    static constexpr float kSelectTime = 2.5f;
    static constexpr float kDropFrom = 2.0f;
    static constexpr float kDropTime = 1.0f;
    static constexpr float kFirstSpinAfter = 3.0f;
    static constexpr float kStarAfter = 2.0f;
    static constexpr float kSpinAfterStar = 3.0f;
    // music and sound numbers of the scene's AudioManager
    static constexpr int kMusicSelect = 5, kMusicBuild = 6;
    static constexpr int kUiFinish = 1, kSoundStar = 5;

    std::vector<MergeData> mergeDatas;
    engine::Handle<engine::Object> mergeSpineParent;
    std::vector<engine::Handle<MechineSlot>> mechineSlots;
    std::vector<engine::Sprite> randomSprite;
    engine::Handle<engine::Object> groupSelect;
    // what belongs to building (the machine, the stars): hidden while the
    // selection screen is up, since the machine's interface would draw over it
    std::vector<engine::Handle<engine::Object>> groupPlay;
    std::vector<engine::Handle<MergeSelect>> mergeSelects;
    std::vector<engine::Handle<engine::SpriteRenderer>> starGroup;
    engine::Sprite starOn, starOff;
    engine::TemplateRef starFxPb;
    engine::TemplateRef traiTimPb; // the heart effect
    MergeData dataActived;
    engine::Handle<MergeSpineCtrl> curMergeSpineCtrl;
    int starCount = -1;
    engine::Sprite spriteOne, spriteTwo; // not used
    bool lockSelect = false;
    int curMerge = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void MergeSelecetClick(MergeSelect& select);
    engine::Routine SelectIE();
    void HidenMergeSelect();
    void ShowMergeSelect();
    void StartRoll();
    void RerollMeachine();
    void AddImageToSlot();
    void NextPiece();
    engine::Routine NextPieceIE();
    void StartFinishMerge();
    engine::Routine FinishMergeIE();
    void SetActivedStart();
    void ResetStart();
    void ShowStarFX(engine::Vec3 pos, engine::Vec3 from);
    void ResetMeachine();
    void SetWinMergeSelect();
    engine::Object* ShowEffectTraiTim(engine::Vec3 pos, int layerOrder);
    engine::Sprite GetRandomSprite() const;
    static const engine::Sprite* GetRandomItemFromList(const std::vector<engine::Sprite>* list);

private:
    engine::Routine DropThenSpin();
    void MarkSelection();
    void ShowPlay(bool on);
    void PlayMusic(int id);
    void ReadDeveloperKeys();
};

} // namespace com::wrenlet::mirel::merger

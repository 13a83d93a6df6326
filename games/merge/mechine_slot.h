#pragma once
// MechineSlot: one reel of the slot machine, a scroll view whose strip is
// the result picture (first, at the top) and fifty filler pictures. A spin
// scrolls from just below the strip's end up to the result picture while
// the reel's sound rises in pitch, then falls.
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/render/scroll_view.h"
#include "platform/render/sprite.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "games/merge/base_manager.h"

namespace com::wrenlet::mirel::merger {

class MergeItem;

class MechineSlot : public BaseManager {
    ENGINE_COMPONENT(MechineSlot, BaseManager)

public:
    static constexpr int kFillers = 50;
    static constexpr float kRestPosition = -0.03f; // just past the strip's last filler
    static constexpr float kPitchStep = 0.01f;
    static constexpr float kPitchTop = 2.0f;

    engine::Handle<engine::ScrollView> scrollRect;
    engine::Ease ease = engine::Ease::OutQuad;
    float time_ = 2;
    engine::TemplateRef imagePb;
    engine::TemplateRef mergeItemPB;
    int status = 0; // not used
    std::vector<engine::Handle<engine::Object>> itemLists;
    engine::Handle<MergeItem> mergeItem;
    engine::Handle<engine::AudioPlayer> gos;
    float tem = 1;
    float dir = 1;

    void OnStart() override;

    void CreateItem();
    void SetData(int index, const std::string& type, const engine::Sprite& sprite);
    void StartMechine();
    void ResetScroll();
    bool Spinning() const { return spin.IsActive(); }
    // One update of the spin: the pitch climbs to its top, then falls to 0.
    void StepPitch();

private:
    engine::Object* Content() const;
    engine::Sequence spin;
};

} // namespace com::wrenlet::mirel::merger

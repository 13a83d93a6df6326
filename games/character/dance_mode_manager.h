#pragma once
// DanceModeManager: the dance mode. A bubble rises every second near the
// left or the right edge, with the picture of a dance picked at random; it
// wobbles 3 or 4 times at the top and is gone. A tapped bubble pops and the
// dancer performs its dance.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "toolkit/mono_singleton.h"

namespace com::wrenlet::mirel::dance {

class DanceChapterController;
class DanceItem;

class DanceModeManager : public MonoSingleton<DanceModeManager> {
    ENGINE_COMPONENT(DanceModeManager, MonoSingleton<DanceModeManager>)
public:
    static constexpr float kEvery = 1;
    static constexpr float kEdgeSpace = 3; // half of it at each edge
    static constexpr float kTopBand = 1.5f;
    static constexpr float kRiseMin = 1.5f, kRiseMax = 2.5f;
    static constexpr float kWobble = 0.1f;

    engine::Handle<DanceChapterController> chapterController;
    engine::TemplateRef danceItemPB;
    engine::Handle<engine::Object> parentDanceItem;
    std::vector<engine::Sprite> sprites;
    float timeSwarm = 1;
    float minY = -6;
    float maxY = 4;
    float minX = -7;
    float maxX = 7;
    std::vector<engine::Handle<DanceItem>> danceItems;
    int maxStack = 5;

    void OnStart() override;

    void ItemClick(DanceItem& item);
    void PlayDance(int id);
    engine::Sprite GetSprite(int index) const;
    static float GetRandomWithSpace(float min, float max, float space);
    void MoveAnimation(DanceItem& item, float y);
    // One bubble now (the stream calls it every second).
    DanceItem* Spawn();

private:
    engine::Routine Stream();
    bool warnedNoPictures = false;
};

} // namespace com::wrenlet::mirel::dance

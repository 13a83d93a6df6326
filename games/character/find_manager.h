#pragma once
// FindManager: the find-and-count mode. Each difference found (either side
// of a TwinFindItem tapped) marks that pair, lights the next heart and,
// once every pair is found, tells the scene (AllFound). The hint button
// lights the first pair not yet found, while hints are left ("HelpCounter",
// 5 at the start of each visit). Leaves over the pictures are pulled away;
// when the last is gone the scene hears LeafFinish, once.
//
// One manager per visit of the scene: it is the instance while it lives and
// a second one in the same visit removes itself.
#include <vector>

#include "games/character/item_math.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

class FindItem;
class LeafRemove;

class FindManager : public engine::Component {
    ENGINE_COMPONENT(FindManager, engine::Component)
public:
    static constexpr int kHintsPerVisit = 5;
    static constexpr float kHeartAfter = 1.5f;
    static constexpr float kHeartSeconds = 1;

    engine::Handle<FindItem> findItem;
    std::vector<engine::Handle<engine::SpriteRenderer>> spriteRenderers;
    std::vector<engine::Sprite> sprites;
    std::vector<engine::Handle<LeafRemove>> leafRemoves;
    engine::Event<> LeafFinish;
    std::vector<TwinFindItem> twinFindItems;
    int index_ = -1;
    engine::Event<> AllFound; // every pair found and its heart lit

    static FindManager* Instance() { return instance.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Lights the next heart.
    void UpdateHeart();
    // A side of pair `pair` was tapped: the pair is found (once).
    void FoundPair(size_t pair);
    void ShowFind();
    TwinFindItem* GetFindItem();
    void UpdateLeaf();
    bool CheckLeaf() const;
    void ShowChaiToc();

    int Found() const;

private:
    void RaiseLeafFinish();
    void Mark();
    int MarkKey() const;
    engine::Routine TellAllFound();
    static engine::Handle<FindManager> instance;
    bool leavesDone = false;
    bool allFoundTold = false;
    int markKey = -1;
};

} // namespace com::wrenlet::mirel::dance

#pragma once
// Tree: the plant of a plot. It grows through four levels, each a start
// animation played once and then an idle loop, and plays "thuhoach" when
// it is picked. Its skeleton stays hidden until the first level.
#include <functional>
#include <string>

#include "games/farm/tree_state.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace com::wrenlet::mirel::farm {

class Tree : public engine::Component {
    ENGINE_COMPONENT(Tree, engine::Component)
public:
    engine::Handle<engine::Object> skeleton;
    TreeState curState = TreeState::None;
    std::function<void()> _stepDone;
    std::function<void()> _finish;
    bool upgrading = false;

    // Sets curState, then grows to it.
    void Upgrade(TreeState state);
    // Grows to curState; stepDone runs when the level's start animation is over.
    void Upgrade(std::function<void()> stepDone);
    engine::Routine UpgrateAnime(std::string start, std::string idle, TreeState level);
    engine::Routine PlayFinish(std::function<void()> finish);
    void PlayAnimationSpine(const std::string& name, bool loop);
};

} // namespace com::wrenlet::mirel::farm

/*
 * Plays a plant's growth and picking as timed skeleton animations. Upgrade chooses the routine
 * from curState: a level runs UpgrateAnime, which plays a start clip once and then loops the idle,
 * while Done runs PlayFinish. The callbacks are kept in members and read when a routine ends, so a
 * later call replaces the one a running routine will invoke.
 */
#include "games/farm/tree.h"

#include "games/farm/farm_sound.h"
#include "games/farm/skeleton_access.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"

ENGINE_ENUM_NAMES(com::wrenlet::mirel::farm::TreeState,
    {com::wrenlet::mirel::farm::TreeState::None, "None"},
    {com::wrenlet::mirel::farm::TreeState::Level1, "Level1"},
    {com::wrenlet::mirel::farm::TreeState::Level2, "Level2"},
    {com::wrenlet::mirel::farm::TreeState::Level3, "Level3"},
    {com::wrenlet::mirel::farm::TreeState::Level4, "Level4"},
    {com::wrenlet::mirel::farm::TreeState::Done, "Done"})

namespace com::wrenlet::mirel::farm {

namespace {
constexpr int kGrowSound = 3;
constexpr float kBeforeAnimation = 0.1f;
constexpr float kPickSeconds = 1.5f;
} // namespace

ENGINE_DEFINE_COMPONENT(Tree)
void Tree::Describe(engine::TypeBuilder<Tree>& t) {
    t.Field("skeleton", &Tree::skeleton).Field("curState", &Tree::curState);
}

void Tree::Upgrade(TreeState state) {
    // Set first, because the overload called next reads curState to choose the animation.
    curState = state;
    Upgrade(std::function<void()>());
}

// stepDone is invoked from UpgrateAnime, so an upgrade to Done or None does not run it.
void Tree::Upgrade(std::function<void()> stepDone) {
    _stepDone = std::move(stepDone);
    const int level = int(curState);
    if (curState >= TreeState::Level1 && curState <= TreeState::Level4) {
        if (skeleton) skeleton->SetActive(true);
        // The enum value is also the clip number: Level2 is 2, which gives "lv2_start" and
        // "lv2_idle".
        const std::string n = std::to_string(level);
        StartRoutine(UpgrateAnime("lv" + n + "_start", "lv" + n + "_idle", curState));
    } else if (curState == TreeState::Done) {
        StartRoutine(PlayFinish(std::function<void()>()));
    }
    FarmSound::CallSoundGame(kGrowSound);
}

engine::Routine Tree::UpgrateAnime(std::string start, std::string idle, TreeState level) {
    upgrading = true;
    co_await engine::Wait(kBeforeAnimation);
    PlayAnimationSpine(start, false);
    co_await engine::Wait(SkeletonAccess::Duration(skeleton.Get(), start));
    PlayAnimationSpine(idle, true);
    // Puts curState back to the level this routine grew to, even if it was changed during the
    // waits.
    curState = level;
    upgrading = false;
    if (_stepDone) _stepDone();
}

engine::Routine Tree::PlayFinish(std::function<void()> finish) {
    _finish = std::move(finish);
    co_await engine::Wait(kBeforeAnimation);
    PlayAnimationSpine("thuhoach", false);
    co_await engine::Wait(kPickSeconds);
    if (_finish) _finish();
}

void Tree::PlayAnimationSpine(const std::string& name, bool loop) {
    if (skeleton) SkeletonAccess::Play(skeleton.Get(), name, loop);
}

} // namespace com::wrenlet::mirel::farm

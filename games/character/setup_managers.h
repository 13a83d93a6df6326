#pragma once
// The placing mode's managers. Each ArrangeItem dropped on its TargetActive
// calls UpdateActived(); once every target of targetActives is placed, the
// manager closes the item bar and fades to nextMode. GirlSetupManager also
// reveals further groups of items as placements add up (groups[1] after
// maxGroup[0] placements, groups[2] after maxGroup[1]; groups[0] is shown
// by the scene). targetActives is indexed by item id.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

class TargetActive;

class Activedable {
public:
    virtual ~Activedable() = default;
    virtual void UpdateActived() = 0;
};

// An empty base of the namespace's scene components.
class BaseBehaviour : public engine::Component {
    ENGINE_COMPONENT(BaseBehaviour, engine::Component)
};

// What every placing manager has; a scene places one of the two below.
class BaseSetupMananger : public engine::Component, public Activedable {
    ENGINE_COMPONENT(BaseSetupMananger, engine::Component)
public:
    static constexpr float kBarDrop = 3;       // world units the bar goes down at the finish
    static constexpr float kFinishStep = 1;    // seconds between the finish's steps

    std::vector<engine::Handle<TargetActive>> targetActives;
    engine::Handle<engine::SpriteRenderer> loading;
    engine::Handle<engine::Object> nextMode;
    engine::Handle<engine::Object> ItemBar;

    virtual TargetActive* GetTargetById(int id) = 0;
    void UpdateActived() override = 0;
    void ActiveItem(int) {}

    bool Finishing() const { return finishing; }

protected:
    // The target of item id, or nullptr (logged) when the scene has none.
    TargetActive* TargetAt(int id) const;
    bool AllPlaced() const;
    // Starts the finish once, when every target is placed.
    void FinishWhenAllPlaced();
    void CheckTargets() const;

private:
    engine::Routine Finish();
    bool finishing = false;
};

class GirlSetupManager : public BaseSetupMananger {
    ENGINE_COMPONENT(GirlSetupManager, BaseSetupMananger)
public:
    std::vector<engine::Handle<engine::Object>> groups;
    std::vector<int> maxGroup;
    int curGroupId = 0;

    void OnStart() override;
    TargetActive* GetTargetById(int id) override { return TargetAt(id); }
    void UpdateActived() override;

private:
    void ShowGroup(size_t index);
    bool ShownItemsLeft() const;
};

class BoySetupMananger : public BaseSetupMananger {
    ENGINE_COMPONENT(BoySetupMananger, BaseSetupMananger)
public:
    void OnStart() override { CheckTargets(); }
    TargetActive* GetTargetById(int id) override { return TargetAt(id); }
    void UpdateActived() override { FinishWhenAllPlaced(); }
};

} // namespace com::wrenlet::mirel::dance

#pragma once
// DogController: a dog that can wear the stored outfit. With isPreview set it
// does so 1 s after its first frame, and whenever Show() is called: every
// group in groupItemControllers shows its stored choice (a group with none
// stays as the scene made it). Nothing is stored by showing.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class GroupItemController;

class DogController : public engine::Component {
    ENGINE_COMPONENT(DogController, engine::Component)

public:
    static constexpr float kShowDelay = 1;

    std::vector<engine::Handle<GroupItemController>> groupItemControllers;
    bool isPreview = false;

    void OnStart() override;
    void Show();

private:
    engine::Routine ShowLater();
};

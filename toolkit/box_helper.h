#pragma once
// BoxHelper: switches on the contact areas of a group of objects 1 s after
// its scene starts (when isEnableAllWhenStart), punches them all when a drag
// begins, and hides an object on request.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class BoxHelper : public engine::Component {
    ENGINE_COMPONENT(BoxHelper, engine::Component)

public:
    bool isEnableAllWhenStart = true;
    std::vector<engine::Handle<engine::Object>> m_ParentBox2D;

    void OnStart() override;
    void EnableBox2DAll();
    void ScaleAllOnBeginDrag();
    void AutoHiden(engine::Object* go);

private:
    engine::Routine EnableLater();
};

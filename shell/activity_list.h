#pragma once
// ActivityList: fills the list of "select" from the run's activities
// (ActivityCatalogue). For every activity a child is offered it places a copy
// of the card template under its own object, named after the scene, sets the
// card's picture and colours and its SelectedItem (scene, content label,
// loading overlay), and adds the card's button to Select's pop-in order. It
// does so while the scene is built, so Select and the scroller find the
// cards on their first frame.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"

class Select;

class ActivityList : public engine::Component {
    ENGINE_COMPONENT(ActivityList, engine::Component)

public:
    engine::TemplateRef slot;              // the card: a root with a child "Button" carrying SelectedItem
    engine::Handle<Select> select;         // whose btPhog the buttons join
    engine::Handle<engine::Object> loading; // the scene's loading overlay

    void OnCreate() override;
};

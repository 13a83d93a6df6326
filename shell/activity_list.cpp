/*
 * Creates one card for each activity that ActivityCatalogue::Offered returns, while the list's own
 * object is being created. The catalogue's order carries through: cards are instantiated in it and
 * their buttons are appended to Select's btPhog in it. A missing template ends the work before
 * anything is made.
 */
#include "shell/activity_list.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/ui_image.h"
#include "shell/activity_catalogue.h"
#include "shell/select.h"
#include "shell/selected_item.h"

ENGINE_DEFINE_COMPONENT(ActivityList)

void ActivityList::Describe(engine::TypeBuilder<ActivityList>& t) {
    t.Field("slot", &ActivityList::slot).Field("select", &ActivityList::select).Field("loading", &ActivityList::loading);
}

void ActivityList::OnCreate() {
    if (!slot) {
        engine::LogWarning("ActivityList " + GetObject().Path() + ": no card template; the list stays empty");
        return;
    }
    engine::World& world = *GetWorld();
    const std::vector<Activity> offered = ActivityCatalogue::Offered(world);
    // The cards' own hooks run once each is filled in.
    engine::ConstructionScope building(world);
    for (const Activity& a : offered) {
        engine::Object* card = world.Instantiate(*slot, &GetObject());
        card->SetName(a.scene);
        engine::Object* button = card->Find("Button");
        SelectedItem* item = button ? button->GetComponent<SelectedItem>() : nullptr;
        if (!item) {
            engine::LogWarning("ActivityList: the card template " + slot->Name() + " has no Button with a SelectedItem");
            // Every card comes from the same template, so the next copy would fail the same way;
            // the unusable copy is removed and the loop ends.
            world.Destroy(card);
            break;
        }
        item->tenlv = a.scene;
        item->modeLabel = a.label;
        item->Loadingthanh = loading;
        // Changes just the gradient and leaves the rest of the button's sprite as the template set
        // it, whereas the art below replaces the icon's sprite whole.
        if (auto* image = button->GetComponent<engine::UiImage>(); image && a.colors) {
            image->sprite.gradient = true;
            image->sprite.gradientFrom = a.colors->first;
            image->sprite.gradientTo = a.colors->second;
        }
        if (engine::Object* icon = button->Find("Icon"); icon && !a.art.IsNone())
            if (auto* image = icon->GetComponent<engine::UiImage>()) image->sprite = a.art;
        // Without a Select the cards are still placed and filled in; they just do not join its
        // list.
        if (Select* list = select.Get()) list->btPhog.emplace_back(button);
    }
}

/*
 * Decides what a tap on a choice button does: choose at once when the variant is free or unlocked,
 * otherwise ask for an ad and choose when the reward comes. Both paths end in SeletedItem, which
 * runs clickAction before the reactions. The unlock is kept in SaveUltil under RewardKey, and each
 * tap looks it up again, so no cached flag can go stale.
 */
#include "toolkit/choice/sub_item.h"

#include <cctype>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/ui_button.h"
#include "platform/core/weak_call.h"
#include "services/intergrate_max.h"
#include "shell/save_ultil.h"
#include "toolkit/choice/choice_reaction.h"

ENGINE_DEFINE_COMPONENT(SubItem)

void SubItem::Describe(engine::TypeBuilder<SubItem>& t) {
    t.Field("reward", &SubItem::reward)
        .Field("itemName", &SubItem::itemName)
        .Field("id", &SubItem::id)
        .Field("clickAction", &SubItem::clickAction)
        .Operation("ItemCLick", [](SubItem& s) { s.ItemCLick(); })
        .Operation("SeletedItem", [](SubItem& s) { s.SeletedItem(); });
}

void SubItem::OnStart() {
    if (auto* button = GetObject().GetComponent<engine::UiButton>()) button->OnClick.Add(engine::WeakCall(this, &SubItem::ItemCLick));
    // The cast matters for bytes outside ASCII: where char is signed they are negative, and
    // isdigit is undefined for such values.
    if (!itemName.empty() && std::isdigit(static_cast<unsigned char>(itemName.back())))
        engine::LogWarning("SubItem " + GetObject().Path() + ": itemName \"" + itemName +
                           "\" ends in a digit; its unlock keys can be another choice's");
    if (engine::Object* badge = reward.Get()) badge->SetActive(!Unlocked());
}

// Free is tested first, so odd ids skip the save lookup: 3 is free, 4 needs a stored unlock, and 0
// counts as even.
bool SubItem::Unlocked() const { return Free() || SaveUltil::CheckRewardItem(RewardKey()); }

void SubItem::ItemCLick() {
    if (Unlocked()) {
        SeletedItem();
        return;
    }
    IntergrateMAX* ads = IntergrateMAX::instance.Get();
    if (!ads) {
        engine::Log("SubItem: no ad controller; " + RewardKey() + " stays locked");
        return;
    }
    engine::Handle<SubItem> self(this);
    // Copied now, because the callback may run when this button no longer exists to build the key.
    const std::string key = RewardKey();
    ads->ShowRewardedAd([self, key](RewardResults result) {
        if (result != RewardResults::Rewards) return;
        SaveUltil::SetRewardItem(key);
        SubItem* s = self.Get();
        if (!s) return; // its scene has closed: the unlock is all that is kept
        if (engine::Object* badge = s->reward.Get()) badge->SetActive(false);
        s->SeletedItem();
    });
}

// Makes no lock check of its own: ItemCLick calls it once the choice is unlocked, the ad callback
// once the reward is stored.
void SubItem::SeletedItem() {
    clickAction.Invoke(id);
    for (ChoiceReaction* r : GetWorld()->FindObjectsOfType<ChoiceReaction>()) r->ChoiceMade(id);
}

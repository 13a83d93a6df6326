#pragma once
// What the three more-games presenters and the catalogue loader share:
// making sure a list holds enough entries (copies of the entry template
// under a parent; entries are made once and refilled in place) and filling
// them in catalogue order. Entries beyond the catalogue are hidden, so a
// shorter catalogue never leaves stale games on screen.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace more_games {

// Copies tpl under parent until list holds count live entries; returns the
// list's size. Without a template or parent nothing is made (logged once).
template <class Item>
int SyncItem(std::vector<engine::Handle<Item>>& list, int count, const engine::TemplateRef& tpl, engine::Object* parent) {
    std::erase_if(list, [](const engine::Handle<Item>& h) { return !h; });
    if (int(list.size()) >= count) return int(list.size());
    if (!tpl || !parent || !parent->GetWorld()) {
        engine::LogWarning("more games: no entry template or parent; the list stays short");
        return int(list.size());
    }
    while (int(list.size()) < count) {
        engine::Object* copy = parent->GetWorld()->Instantiate(*tpl, parent);
        Item* item = copy ? copy->GetComponentInChildren<Item>(true) : nullptr;
        if (!item) {
            engine::LogWarning("more games: the entry template carries no " + Item::StaticType().name);
            if (copy) parent->GetWorld()->Destroy(copy);
            break;
        }
        list.emplace_back(item);
    }
    return int(list.size());
}

// Activates entry i and hands it the i-th element through fill(item, i);
// hides the rest.
template <class Item, class Fill>
void FillEntries(std::vector<engine::Handle<Item>>& list, int count, Fill fill) {
    for (int i = 0; i < int(list.size()); ++i) {
        Item* item = list[size_t(i)].Get();
        if (!item) continue;
        item->GetObject().SetActive(i < count);
        if (i < count) fill(*item, i);
    }
}

} // namespace more_games

/*
 * Records, logs and traces each opening in one process-wide Store, then shows a dialog if dialogs
 * are on and a world exists.
 */
#include "platform/services/store.h"

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/services/store_dialog.h"

namespace engine {

Store& Store::Get() {
    static Store instance;
    return instance;
}

void Store::OpenRating(const std::string& link) { Show("rating", link); }
void Store::OpenPage(const std::string& link) { Show("page", link); }

void Store::Show(const std::string& kind, const std::string& link) {
    opened.push_back({kind, link});
    Log("store: " + kind + " " + (link.empty() ? "(no link)" : link));
    Trace("prompt", "store " + kind + " " + link);
    if (!showDialogs) return;
    if (World* world = World::CurrentOrNull()) StoreDialog::Open(*world, kind, link);
}

// Also switches dialogs off, so a caller that wants them must call SetShowDialogs again.
void Store::Reset() {
    opened.clear();
    showDialogs = false;
}

} // namespace engine

#include "platform/prefs/prefs.h"

#include <mutex>

#include "platform/core/paths.h"

namespace engine {
namespace {

struct Shared {
    std::mutex mutex;
    bool opened = false;
    PrefsStore store;
};

// Never destroyed, so code running during exit can still reach it; every
// write is already on disk, so nothing is lost by not closing the file.
Shared& State() {
    static Shared* shared = new Shared();
    return *shared;
}

} // namespace

PrefsStore& Prefs() {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.opened) {
        s.opened = true;
        s.store.Open(DataFolder());
    }
    return s.store;
}

bool ReopenPrefs(const std::string& folder) {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    s.opened = true;
    return s.store.Open(folder);
}

void UsePrefsInMemory() {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    s.opened = true;
    s.store.Close();
}

} // namespace engine

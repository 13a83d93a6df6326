#pragma once
// The process-wide preferences store for game code: Prefs().GetInt("GameOpen").
#include <string>

#include "platform/prefs/prefs_store.h"

namespace engine {

// Opened on DataFolder() at first use. The reference stays valid for the whole
// run, also across ReopenPrefs.
PrefsStore& Prefs();

// Points the process-wide store at another folder (tests, the headless runner
// after it sets the data folder). Same result as PrefsStore::Open.
bool ReopenPrefs(const std::string& folder);

// Makes the process-wide store an empty one in memory (tests of game code).
void UsePrefsInMemory();

} // namespace engine

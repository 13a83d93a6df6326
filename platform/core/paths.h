#pragma once
// Where Mirel keeps what it writes: preferences, content cache, logs, analytics.
#include <string>

namespace engine {

// The data folder: the one set by SetDataFolder, else $MIREL_DATA_DIR, else
// $XDG_DATA_HOME/mirel, else ~/.local/share/mirel. Created on first use.
const std::string& DataFolder();
void SetDataFolder(const std::string& path);

// Creates a folder and its parents; true when it exists afterwards.
bool EnsureFolder(const std::string& path);

} // namespace engine

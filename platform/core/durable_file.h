#pragma once
// Writes that survive a crash or a kill at any moment: the bytes go to a
// temporary file beside the target, are flushed to disk, and only then take
// the target's name; the folder entry is flushed too. A reader sees the old
// file or the new one, never half of one.
#include <string>

namespace engine {

bool WriteFileDurably(const std::string& path, const std::string& bytes, std::string& error);
// Renames a file that is already on disk (and synced) into place durably.
bool RenameDurably(const std::string& from, const std::string& to, std::string& error);
// Flushes a folder's entries (new, renamed and removed names).
bool SyncFolder(const std::string& folder);
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

} // namespace engine

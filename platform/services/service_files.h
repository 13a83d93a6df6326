#pragma once
// Small files the stand-ins keep in the data folder (the consent choice, the
// activated remote values, cached images): read whole, and written through a
// temporary file that is synced and renamed into place, so a crash leaves the
// old file or the new one, never half of one.
#include <string>

namespace engine {

// False with error set when the file is missing or unreadable.
bool ReadServiceFile(const std::string& path, std::string& bytes, std::string& error);
// Creates the folder when needed; false with error set on failure.
bool WriteServiceFile(const std::string& path, const std::string& bytes, std::string& error);
bool RemoveServiceFile(const std::string& path);

} // namespace engine

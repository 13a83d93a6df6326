/*
 * Looks a path up by exact key and copies the bytes out; a miss fills only error.
 */
#include "platform/core/memory_source.h"

namespace engine {

bool MemorySource::Read(const std::string& path, std::string& bytes, std::string& error) const {
    auto it = files.find(path);
    if (it == files.end()) {
        error = "no file " + path;
        return false;
    }
    bytes = it->second;
    return true;
}

} // namespace engine

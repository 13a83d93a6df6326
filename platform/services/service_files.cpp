/*
 * Forwards whole-file reads and durable writes to the core file helpers, adding folder creation
 * before a write and a removal that tolerates absence.
 */
#include "platform/services/service_files.h"

#include <cerrno>
#include <unistd.h>

#include "platform/core/durable_file.h"
#include "platform/core/paths.h"

namespace engine {

bool ReadServiceFile(const std::string& path, std::string& bytes, std::string& error) {
    return ReadWholeFile(path, bytes, error);
}

bool WriteServiceFile(const std::string& path, const std::string& bytes, std::string& error) {
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    if (!EnsureFolder(folder)) {
        error = "cannot make " + folder;
        return false;
    }
    return WriteFileDurably(path, bytes, error);
}

// A file that is already absent counts as removed, so a repeated call still returns true.
bool RemoveServiceFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

} // namespace engine

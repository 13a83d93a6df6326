/*
 * Settles the data folder on first request and keeps it in one static string that getter and
 * setter share. A folder that cannot be created is logged but still kept and returned.
 */
#include "platform/core/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace engine {
namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}

std::string DefaultFolder() {
    if (const char* d = std::getenv("MIREL_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/mirel";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/mirel";
    return "mirel-data";
}
} // namespace

bool EnsureFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // this second check.
    return std::filesystem::is_directory(path, ec);
}

const std::string& DataFolder() {
    std::string& f = Folder();
    if (f.empty()) {
        f = DefaultFolder();
        if (!EnsureFolder(f)) Log("data folder " + f + " could not be created");
    }
    return f;
}

void SetDataFolder(const std::string& path) {
    // An empty path makes the next DataFolder call work out the default again.
    Folder() = path;
    if (!path.empty() && !EnsureFolder(path)) Log("data folder " + path + " could not be created");
}

} // namespace engine

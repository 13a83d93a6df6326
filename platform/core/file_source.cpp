/*
 * Serves content files from below one root folder; both Read and Exists pass through Resolve,
 * which can refuse a path before the disk is touched.
 */
#include "platform/core/file_source.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

bool FolderSource::Resolve(const std::string& path, std::string& full, std::string& error) const {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) {
        error = "bad content path \"" + path + "\"";
        return false;
    }
    // Compared part by part, so a name such as "a..b" is allowed.
    for (auto& part : p)
        if (part == "..") {
            error = "content path \"" + path + "\" leaves its folder";
            return false;
        }
    full = root + "/" + path;
    return true;
}

bool FolderSource::Read(const std::string& path, std::string& bytes, std::string& error) const {
    std::string full;
    if (!Resolve(path, full, error)) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = "cannot read " + full;
        return false;
    }
    std::ostringstream ss;
    // An empty file puts ss in a failed state, but str() still returns no bytes and the read
    // succeeds.
    ss << in.rdbuf();
    bytes = ss.str();
    return true;
}

bool FolderSource::Exists(const std::string& path) const {
    std::string full, error;
    if (!Resolve(path, full, error)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(full, ec);
}

} // namespace engine

/*
 * Stores objects on disk by hash and mirrors their names and sizes in known, which answers Has
 * without touching the disk. A download writes to a path from NewTempPath and ends in Commit,
 * which renames the file and updates known, or in Discard. Commit does not hash the bytes, so its
 * caller must have done so; Read hashes them each time.
 */
#include "platform/content/content_cache.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/core/durable_file.h"
#include "platform/core/paths.h"
#include "platform/net/sha256.h"

namespace engine {
namespace fs = std::filesystem;

ContentCache::ContentCache(std::string folderPath)
    : folder(std::move(folderPath)), objects(folder + "/objects"), temp(folder + "/tmp") {
    usable = EnsureFolder(objects) && EnsureFolder(temp);
    List();
}

void ContentCache::List() {
    known.clear();
    std::error_code ec;
    for (auto it = fs::directory_iterator(objects, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code sizeError;
        auto size = it->is_regular_file() ? it->file_size(sizeError) : 0;
        // A file of the wrong length is listed too; Has compares the size and treats it as
        // missing.
        if (Sha256::IsHexDigest(name) && it->is_regular_file() && !sizeError) known[name] = static_cast<long long>(size);
    }
}

int ContentCache::Repair() {
    int removed = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(temp, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (fs::remove_all(it->path(), ec) > 0) ++removed;
    for (auto it = fs::directory_iterator(objects, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!Sha256::IsHexDigest(name) || !it->is_regular_file())
            if (fs::remove_all(it->path(), ec) > 0) ++removed;
    }
    // A catalogue write cut short leaves its temporary file beside it.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().rfind("catalogue.json.tmp", 0) == 0)
            if (fs::remove(it->path(), ec)) ++removed;
    if (removed) SyncFolder(objects);
    List();
    return removed;
}

std::string ContentCache::ObjectPath(const std::string& hash) const { return objects + "/" + hash; }

bool ContentCache::Has(const std::string& hash, long long size) const {
    auto it = known.find(hash);
    return it != known.end() && it->second == size;
}

std::string ContentCache::NewTempPath(const std::string& hash) {
    // The process id and a running number keep two attempts at one hash, even from two processes
    // sharing the folder, from writing to the same file.
    return temp + "/" + hash + "." + std::to_string(::getpid()) + "." + std::to_string(++tempSerial) + ".part";
}

bool ContentCache::Commit(const std::string& tempPath, const std::string& hash, std::string& error) {
    // The hash becomes a file name, so anything but a digest, such as one with "../" in it, is
    // stopped before a path is built.
    if (!Sha256::IsHexDigest(hash)) {
        error = "\"" + hash + "\" is not an object name";
        return false;
    }
    std::error_code ec;
    // Measured before the rename, after which tempPath no longer names the file. known changes
    // only once the rename has succeeded.
    auto size = fs::file_size(tempPath, ec);
    if (ec) {
        error = "cannot read the size of " + tempPath + ": " + ec.message();
        return false;
    }
    if (!RenameDurably(tempPath, ObjectPath(hash), error)) return false;
    known[hash] = static_cast<long long>(size);
    return true;
}

void ContentCache::Discard(const std::string& tempPath) const {
    std::error_code ec;
    fs::remove(tempPath, ec);
}

void ContentCache::Remove(const std::string& hash) {
    if (!Sha256::IsHexDigest(hash)) return;
    known.erase(hash);
    std::error_code ec;
    fs::remove(ObjectPath(hash), ec);
}

bool ContentCache::ReadVerified(const std::string& path, const std::string& hash, long long size, std::string& bytes,
                                std::string& error) {
    if (!ReadWholeFile(path, bytes, error)) return false;
    // The cheap length test comes before hashing. Both mismatches empty bytes, so the caller is
    // not left with contents that failed the check.
    if (static_cast<long long>(bytes.size()) != size) {
        error = path + " holds " + std::to_string(bytes.size()) + " bytes, the catalogue says " + std::to_string(size);
        bytes.clear();
        return false;
    }
    if (Sha256::Of(bytes) != hash) {
        error = path + " does not match its hash";
        bytes.clear();
        return false;
    }
    return true;
}

bool ContentCache::Read(const std::string& hash, long long size, std::string& bytes, std::string& error) {
    if (!Sha256::IsHexDigest(hash)) {
        error = "\"" + hash + "\" is not an object name";
        return false;
    }
    if (ReadVerified(ObjectPath(hash), hash, size, bytes, error)) return true;
    // Any failure counts, be it an unreadable file, a wrong length or a wrong hash. Once the entry
    // is gone Has says no, and the object can be downloaded again.
    if (known.count(hash)) {
        Remove(hash);
        error += "; removed from the cache";
    }
    return false;
}

bool ContentCache::LoadCatalogueText(std::string& text) const {
    std::string error;
    std::error_code ec;
    if (!fs::exists(folder + "/catalogue.json", ec)) return false;
    return ReadWholeFile(folder + "/catalogue.json", text, error);
}

bool ContentCache::SaveCatalogueText(const std::string& text, std::string& error) const {
    return WriteFileDurably(folder + "/catalogue.json", text, error);
}

void ContentCache::ForgetCatalogue() const {
    std::error_code ec;
    fs::remove(folder + "/catalogue.json", ec);
}

} // namespace engine

#pragma once
// The content cache in the data folder:
//   <folder>/objects/<sha256>   verified objects, named by their hash
//   <folder>/tmp/               downloads in progress (wiped at start-up)
//   <folder>/catalogue.json     the last catalogue that came from the network
//
// An object only ever gets its name by a rename after its bytes were hashed
// and synced, so a file under objects/ is complete. The folder is listed
// once (name and size of every object) when the cache opens; after that the
// cache's own commits and removals keep the listing current, so presence
// costs no disk access. Every read re-hashes the bytes, and a mismatch or a
// missing file (a damaged disk, a file changed by hand) removes the object,
// so the next size query counts it as missing again.
#include <string>
#include <unordered_map>

namespace engine {

class ContentCache {
public:
    explicit ContentCache(std::string folder);

    const std::string& Folder() const { return folder; }
    // False when the folders could not be made (downloads then fail cleanly).
    bool Usable() const { return usable; }

    // Start-up repair: removes temporary files and every file under objects/
    // that is not named by a hash, then lists the objects. Returns how many
    // files were removed.
    int Repair();
    size_t ObjectCount() const { return known.size(); }

    bool Has(const std::string& hash, long long size) const;
    std::string ObjectPath(const std::string& hash) const;
    // A fresh temporary file name for a download of hash.
    std::string NewTempPath(const std::string& hash);
    // Moves a verified, synced temporary file into objects/.
    bool Commit(const std::string& tempPath, const std::string& hash, std::string& error);
    void Discard(const std::string& tempPath) const;
    void Remove(const std::string& hash);

    // Reads an object and checks it against its hash and size; a damaged
    // object is removed. False with error set otherwise.
    bool Read(const std::string& hash, long long size, std::string& bytes, std::string& error);
    // The same check for an object file anywhere (the built-in pack), which is never removed.
    static bool ReadVerified(const std::string& path, const std::string& hash, long long size, std::string& bytes,
                             std::string& error);

    bool LoadCatalogueText(std::string& text) const;
    bool SaveCatalogueText(const std::string& text, std::string& error) const;
    void ForgetCatalogue() const;

private:
    void List();

    std::string folder, objects, temp;
    std::unordered_map<std::string, long long> known; // object name -> size
    bool usable = false;
    unsigned long long tempSerial = 0;
};

} // namespace engine

#pragma once
// Where data files (scenes, templates, skeletons, clips, images) are read
// from, by their content path such as "scenes/home.json". The content system
// serves them from its verified cache; tests and tools read a folder.
#include <string>

namespace engine {

class FileSource {
public:
    virtual ~FileSource() = default;
    // True with bytes filled; false with error set (missing, unreadable, not verified).
    virtual bool Read(const std::string& path, std::string& bytes, std::string& error) const = 0;
    virtual bool Exists(const std::string& path) const = 0;
};

// Reads below a folder of the file system. Paths that climb out of it
// ("..", absolute paths) are refused.
class FolderSource : public FileSource {
public:
    explicit FolderSource(std::string root) : root(std::move(root)) {}
    bool Read(const std::string& path, std::string& bytes, std::string& error) const override;
    bool Exists(const std::string& path) const override;
    const std::string& Root() const { return root; }

private:
    bool Resolve(const std::string& path, std::string& full, std::string& error) const;
    std::string root;
};

} // namespace engine

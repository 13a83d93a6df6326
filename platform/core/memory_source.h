#pragma once
// A FileSource over files held in memory: tests, fuzzing and checks of bytes
// that never touched a disk.
#include <map>
#include <string>

#include "platform/core/file_source.h"

namespace engine {

class MemorySource : public FileSource {
public:
    void Put(const std::string& path, std::string bytes) { files[path] = std::move(bytes); }
    void Remove(const std::string& path) { files.erase(path); }
    bool Read(const std::string& path, std::string& bytes, std::string& error) const override;
    bool Exists(const std::string& path) const override { return files.count(path) != 0; }

private:
    std::map<std::string, std::string> files;
};

} // namespace engine

#pragma once
// The farm's scene read from its own content files, the way the game reads
// it: the farm's folder over the shared content, every component type its
// files name. A test can replace a file's bytes before loading (broken
// data).
#include <memory>
#include <string>

#include "platform/core/file_source.h"
#include "platform/core/memory_source.h"
#include "platform/core/world.h"

namespace engine {
class SceneFileLoader;
class TemplateLibrary;
} // namespace engine

namespace farmsupport {

class FarmSceneFiles : public engine::FileSource {
public:
    FarmSceneFiles();
    ~FarmSceneFiles() override;

    bool Read(const std::string& path, std::string& bytes, std::string& error) const override;
    bool Exists(const std::string& path) const override;
    void Put(const std::string& path, std::string bytes) { override_.Put(path, std::move(bytes)); }

    // Loads "FarmScene" into world in place of its open scenes (after one
    // frame; its objects get their first frame on the next); false when
    // the load was refused.
    bool Load(engine::World& world);
    // What the last load reported, one problem a line.
    std::string Problems() const;

    static std::string SourceRoot();

private:
    engine::FolderSource farm, common;
    engine::MemorySource override_;
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::SceneFileLoader> loader;
};

} // namespace farmsupport

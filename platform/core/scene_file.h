#pragma once
// Scenes from data files: "scenes/<name>.json" of a file source (the content
// cache in the game, a folder in tests and tools), with templates from a
// TemplateLibrary. The format is described in docs/scene-files.md.
//
//   FolderSource files(contentFolder);
//   TemplateLibrary templates(files);
//   SceneFileLoader scenes(files, templates);
//   world.SetSceneLoader(&scenes);
//   world.LoadScene("home");
//
// A file that is not JSON fails to load with an error naming line and
// column; every other fault (unknown type or field, wrong value, dangling
// reference, missing template) is reported with file and object path and
// the rest of the scene still loads.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/file_source.h"
#include "platform/core/load_problem.h"
#include "platform/core/template_library.h"
#include "platform/core/world.h"

namespace engine {

class SceneFileLoader : public SceneLoader {
public:
    SceneFileLoader(const FileSource& files, TemplateLibrary& templates,
                    const TypeRegistry& registry = TypeRegistry::Global());

    static std::string PathOf(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }

    bool HasScene(const std::string& name) const override;
    // Builds the scene's objects inside a construction bracket, so every
    // OnCreate of the scene runs after all its fields and references are set.
    bool BuildScene(const std::string& name, Scene& scene, std::string& error) override;
    // The same from bytes in hand; file names them in problems. An empty name
    // accepts whatever name the file declares.
    bool BuildSceneFromBytes(std::string_view bytes, const std::string& file, const std::string& name, Scene& scene,
                             std::string& error);

    // The problems of the most recent build, the templates it used included.
    const std::vector<LoadProblem>& Problems() const { return report.Problems(); }

private:
    const FileSource& files;
    TemplateLibrary& templates;
    const TypeRegistry& registry;
    LoadReport report;
};

// Entry points for fuzzing and quick checks: load bytes as a scene file (or
// a template file) in a throwaway world where no hook runs, and return what
// was wrong. Templates used by a scene come from templateFiles when given.
std::vector<LoadProblem> CheckSceneBytes(std::string_view bytes, const FileSource* templateFiles = nullptr);
std::vector<LoadProblem> CheckTemplateBytes(std::string_view bytes);

} // namespace engine

/*
 * Turns the JSON of a scene into objects of a World. Building by name checks the name, reads the
 * file and hands the bytes on; building from bytes parses them, gathers the top-level keys and
 * then lets a SceneFileReader create the objects and resolve their references. Faults collect in
 * the loader's one report, which is cleared when a build starts, so Problems() has to be read
 * before the next build. The two check functions load bytes from memory and return only the
 * problems.
 */
#include "platform/core/scene_file.h"

#include <nlohmann/json.hpp>

#include "platform/core/memory_source.h"
#include "platform/core/scene_file_reader.h"

namespace engine {

using Json = nlohmann::json;

SceneFileLoader::SceneFileLoader(const FileSource& f, TemplateLibrary& t, const TypeRegistry& r)
    : files(f), templates(t), registry(r) {}

bool SceneFileLoader::HasScene(const std::string& name) const {
    std::string why;
    return IsValidContentName(name, why) && files.Exists(PathOf(name));
}

bool SceneFileLoader::BuildScene(const std::string& name, Scene& scene, std::string& error) {
    report.Clear();
    std::string why;
    // The name becomes part of a file path, so it is checked before PathOf; "../x" ends here and
    // no file is read.
    if (!IsValidContentName(name, why)) {
        error = "bad scene name: " + why;
        return false;
    }
    const std::string path = PathOf(name);
    std::string bytes;
    if (!files.Read(path, bytes, why)) {
        error = "cannot read " + path + ": " + why;
        report.Add({path, "", error}, /*quiet=*/true); // the caller logs the error
        return false;
    }
    return BuildSceneFromBytes(bytes, path, name, scene, error);
}

bool SceneFileLoader::BuildSceneFromBytes(std::string_view bytes, const std::string& file, const std::string& name,
                                          Scene& scene, std::string& error) {
    report.Clear();
    Json j;
    std::string why;
    if (!ParseContentJson(bytes, j, why)) {
        error = file + ": " + why;
        report.Add({file, "", why}, /*quiet=*/true);
        return false;
    }
    if (!j.is_object()) {
        why = "expected {\"scene\": name, \"objects\": [...]}, got " + std::string(j.type_name());
        error = file + ": " + why;
        report.Add({file, "", why}, /*quiet=*/true);
        return false;
    }
    // The keys are gathered before anything is built: items() visits them in sorted order,
    // "objects" ahead of "types", yet the reader needs the type spaces before it reads the first
    // component.
    const Json* objects = nullptr;
    std::vector<std::string> spaces;
    for (auto& [key, value] : j.items()) {
        if (key == "objects") objects = &value;
        else if (key == "types") {
            std::string problem;
            if (!ReadTypeSpaces(value, registry, spaces, problem)) report.Add(file, "", problem);
        } else if (key == "scene") {
            if (!value.is_string()) report.Add(file, "", "\"scene\" must be the scene's name");
            else if (!name.empty() && value.get<std::string>() != name)
                report.Add(file, "", "names scene \"" + value.get<std::string>() + "\" but is read as \"" + name + "\"");
        } else {
            report.Add(file, "", "unknown key \"" + key + "\" (a scene file holds \"scene\", \"types\" and \"objects\")");
        }
    }
    if (!objects) report.Add(file, "", "no \"objects\" list; the scene is empty");

    World& world = scene.GetWorld();
    Scene* previousActive = world.ActiveScene();
    world.SetActiveScene(&scene); // new root objects go into the active scene
    {
        // The bracket closes with this block, so Finish has to run inside it: references must be
        // set before the OnCreate hooks run.
        ConstructionScope construction(world);
        SceneFileReader reader(file, registry, &templates, report);
        reader.SetTypeSpaces(spaces);
        if (objects) reader.ReadSceneObjects(*objects, world);
        reader.Finish();
    }
    // Without an earlier active scene the new one stays active.
    if (previousActive && previousActive != &scene) world.SetActiveScene(previousActive);
    return true;
}

std::vector<LoadProblem> CheckSceneBytes(std::string_view bytes, const FileSource* templateFiles) {
    // Without templateFiles the library reads from this empty source, so a template the scene
    // names cannot be found.
    MemorySource none;
    TemplateLibrary templates(templateFiles ? *templateFiles : none);
    SceneFileLoader loader(none, templates);
    World world;
    world.BeginConstruction(); // never closed: no hook of the checked scene runs
    Scene& scene = world.CreateScene("checked");
    std::string error;
    loader.BuildSceneFromBytes(bytes, "scenes/checked.json", "", scene, error);
    std::vector<LoadProblem> problems = loader.Problems();
    return problems;
}

std::vector<LoadProblem> CheckTemplateBytes(std::string_view bytes) {
    MemorySource files;
    // The library reads through a file source, so the bytes are stored under the path it will ask
    // for.
    files.Put(TemplateLibrary::PathOf("checked"), std::string(bytes));
    TemplateLibrary templates(files);
    templates.Get("checked");
    return templates.Problems();
}

} // namespace engine

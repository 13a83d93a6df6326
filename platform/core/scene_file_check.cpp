#include "platform/core/scene_file_check.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/scene_file.h"
#include "platform/core/scene_file_reader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Names of the .json files below dir (without ".json", with "/" between
// folders), sorted; unreadable folders are reported.
std::vector<std::string> JsonNamesBelow(const fs::path& dir, const std::string& shownDir,
                                        std::vector<LoadProblem>& problems) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    fs::recursive_directory_iterator it(dir, ec), end;
    if (ec) {
        problems.push_back({shownDir, "", "cannot be listed: " + ec.message()});
        return names;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            problems.push_back({shownDir, "", "cannot be listed: " + ec.message()});
            break;
        }
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::string rel = fs::relative(it->path(), dir, ec).generic_string();
        names.push_back(rel.substr(0, rel.size() - 5));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<fs::path> ContentRoots(const fs::path& folder) {
    std::set<fs::path> roots;
    std::error_code ec;
    auto holdsContent = [&ec](const fs::path& p) {
        return fs::is_directory(p / "scenes", ec) || fs::is_directory(p / "templates", ec);
    };
    if (holdsContent(folder)) roots.insert(folder);
    fs::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec)) continue;
        std::string name = it->path().filename().string();
        if (name == "scenes" || name == "templates" || name.starts_with(".")) {
            it.disable_recursion_pending(); // content, or hidden folders such as .git
            continue;
        }
        if (holdsContent(it->path())) roots.insert(it->path());
    }
    return {roots.begin(), roots.end()};
}

void CheckRoot(const fs::path& root, const std::string& prefix, const TypeRegistry& registry, ContentCheck& out) {
    FolderSource files(root.string());
    TemplateLibrary templates(files, registry);
    std::vector<LoadProblem> found;
    std::set<std::string> seen;
    auto take = [&](const std::vector<LoadProblem>& list) {
        for (auto p : list) {
            p.file = prefix + p.file;
            if (seen.insert(p.Text()).second) found.push_back(std::move(p));
        }
    };

    for (auto& name : JsonNamesBelow(root / "templates", prefix + "templates", out.problems)) {
        ++out.templateFiles;
        std::string why;
        if (!IsValidContentName(name, why)) {
            out.problems.push_back({prefix + TemplateLibrary::PathOf(name), "", "bad file name: " + why});
            continue;
        }
        templates.Get(name);
    }
    for (auto& name : JsonNamesBelow(root / "scenes", prefix + "scenes", out.problems)) {
        ++out.sceneFiles;
        std::string why;
        if (!IsValidContentName(name, why)) {
            out.problems.push_back({prefix + SceneFileLoader::PathOf(name), "", "bad file name: " + why});
            continue;
        }
        SceneFileLoader loader(files, templates, registry);
        World world;
        world.BeginConstruction(); // never closed: no hook of a checked scene runs
        Scene& scene = world.CreateScene(name);
        std::string error;
        loader.BuildScene(name, scene, error);
        take(loader.Problems());
    }
    take(templates.Problems());
    // grouped by file, in the order found within each file
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.file < b.file; });
    out.problems.insert(out.problems.end(), found.begin(), found.end());
}

} // namespace

ContentCheck CheckContentFolder(const std::string& folder, const TypeRegistry& registry) {
    ContentCheck out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        out.problems.push_back({folder, "", "is not a folder"});
        return out;
    }
    fs::path base(folder);
    for (auto& root : ContentRoots(base)) {
        std::string rel = fs::relative(root, base, ec).generic_string();
        std::string prefix = (rel.empty() || rel == ".") ? "" : rel + "/";
        CheckRoot(root, prefix, registry, out);
    }
    return out;
}

std::string DescribeTypes(const TypeRegistry& registry) {
    std::ostringstream out;
    for (const TypeInfo* t : registry.All()) {
        out << t->name;
        if (t->base) out << " : " << t->base->name;
        if (!t->create) out << " (abstract)";
        out << "\n";
        // fields declared by an abstract base have no default of their own: read one off a fresh component
        std::unique_ptr<Component> probe = t->create ? t->create() : nullptr;
        for (auto& f : t->fields) {
            out << "  " << f.name << ": " << f.typeName;
            std::string text = f.defaultText;
            if (text.empty() && probe && f.write) {
                nlohmann::json value;
                f.write(*probe, value);
                text = value.dump();
            }
            if (!text.empty()) out << " = " << text;
            out << "\n";
        }
        if (!t->operations.empty()) {
            out << "  operations:";
            for (auto& [name, fn] : t->operations) out << " " << name;
            out << "\n";
        }
    }
    return out.str();
}

} // namespace engine

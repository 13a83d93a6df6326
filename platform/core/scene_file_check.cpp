/*
 * Finds the content roots below a folder, lays them over each other as one file source and loads
 * their templates and scenes to collect problems. CheckContentFolder builds the tree of roots;
 * CheckTree walks it twice, templates first and scenes second, with one template library shared by
 * both passes. Problems from loading go through a filter that drops repeated texts and are sorted
 * by file at the end, while a folder that cannot be listed is reported directly. DescribeTypes
 * stands apart and prints the registered component types.
 */
#include "platform/core/scene_file_check.h"

#include <algorithm>
#include <map>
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
    // A content root need not hold both folders, so a missing one gives no names and no problem.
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
        // Drops the five characters of ".json": "farm/home.json" becomes "farm/home".
        names.push_back(rel.substr(0, rel.size() - 5));
    }
    // Directory iteration has no fixed order; sorting gives the same sequence of problems on each
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<fs::path> ContentRoots(const fs::path& folder) {
    // The set removes duplicates and fixes the order of the roots. That order matters:
    // ContentTree::Holder takes the first root that has a path.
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
        // Tested before holdsContent, so a folder scenes/templates/ does not turn scenes/ into a
        // content root of its own.
        if (name == "scenes" || name == "templates" || name.starts_with(".")) {
            it.disable_recursion_pending(); // content, or hidden folders such as .git
            continue;
        }
        if (holdsContent(it->path())) roots.insert(it->path());
    }
    return {roots.begin(), roots.end()};
}

// Every content root's files seen as one tree of content paths, as the
// content system serves them; the first root holding a path supplies it.
class ContentTree : public FileSource {
public:
    struct Root {
        FolderSource files;
        std::string prefix; // "games/farm/" (empty for the folder checked)
    };
    std::vector<Root> roots;

    // The result points into roots, so it must not be kept across a change to that vector; null
    // means that no root has the path.
    const Root* Holder(const std::string& path) const {
        for (auto& r : roots)
            if (r.files.Exists(path)) return &r;
        return nullptr;
    }
    bool Read(const std::string& path, std::string& bytes, std::string& error) const override {
        if (const Root* r = Holder(path)) return r->files.Read(path, bytes, error);
        error = "no " + path + " in any content folder";
        return false;
    }
    bool Exists(const std::string& path) const override { return Holder(path) != nullptr; }
    // The file as the person checking can find it.
    std::string Shown(const std::string& path) const {
        // A path that no root holds, such as that of a missing template, is shown as it is.
        const Root* r = Holder(path);
        return r ? r->prefix + path : path;
    }
};

void CheckTree(const ContentTree& tree, const TypeRegistry& registry, ContentCheck& out) {
    TemplateLibrary templates(tree, registry);
    std::vector<LoadProblem> found;
    std::set<std::string> seen;
    // A fault in one template can come up through several scenes and again in the library's own
    // list; the first problem with a given text is kept.
    auto take = [&](LoadProblem p) {
        if (seen.insert(p.Text()).second) found.push_back(std::move(p));
    };
    // When two roots hold the same scene path, tree.Shown would name the first root even while the
    // second copy is being checked, so the scene's own shown name is passed in.
    auto shown = [&](std::vector<LoadProblem> list, const std::string& scenePath, const std::string& sceneShown) {
        for (auto& p : list) {
            p.file = p.file == scenePath ? sceneShown : tree.Shown(p.file);
            take(std::move(p));
        }
    };

    // content paths held by several roots must hold the same bytes
    std::map<std::string, std::pair<std::string, std::string>> firstCopy; // path -> shown, bytes
    auto compare = [&](const std::string& path, const ContentTree::Root& root) {
        std::string bytes, error;
        // A copy that cannot be read is not compared; for scenes the pass below reports the failed
        // read.
        if (!root.files.Read(path, bytes, error)) return;
        // emplace leaves an existing entry alone, so later copies are compared with the first one
        // seen.
        auto [it, first] = firstCopy.emplace(path, std::make_pair(root.prefix + path, bytes));
        if (!first && it->second.second != bytes)
            take({root.prefix + path, "",
                  "differs from " + it->second.first + "; every content folder shares one tree, so one of them is not used"});
    };

    for (auto& root : tree.roots) {
        for (auto& name : JsonNamesBelow(fs::path(root.files.Root()) / "templates", root.prefix + "templates", out.problems)) {
            ++out.templateFiles;
            const std::string path = TemplateLibrary::PathOf(name);
            std::string why;
            if (!IsValidContentName(name, why)) {
                take({root.prefix + path, "", "bad file name: " + why});
                continue;
            }
            compare(path, root);
            // Reads through the tree, so of two copies the first root's is loaded. The result is
            // not needed here; the problems are fetched from the library after both passes.
            templates.Get(name);
        }
    }
    for (auto& root : tree.roots) {
        for (auto& name : JsonNamesBelow(fs::path(root.files.Root()) / "scenes", root.prefix + "scenes", out.problems)) {
            ++out.sceneFiles;
            const std::string path = SceneFileLoader::PathOf(name);
            std::string why;
            if (!IsValidContentName(name, why)) {
                take({root.prefix + path, "", "bad file name: " + why});
                continue;
            }
            compare(path, root);
            // each copy is checked as it is, with the templates of the whole tree
            std::string bytes;
            if (!root.files.Read(path, bytes, why)) {
                take({root.prefix + path, "", "cannot be read: " + why});
                continue;
            }
            SceneFileLoader loader(tree, templates, registry);
            // A fresh world for each file keeps the objects of one scene out of the next check.
            World world;
            world.BeginConstruction(); // never closed: no hook of a checked scene runs
            Scene& scene = world.CreateScene(name);
            std::string error;
            loader.BuildSceneFromBytes(bytes, path, name, scene, error);
            shown(loader.Problems(), path, root.prefix + path);
        }
    }
    // The empty scene path makes template files appear under the root that supplies them, the same
    // form as in the scene pass, so take can recognise repeats.
    shown(templates.Problems(), "", "");
    // grouped by file, in the order found within each file
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.file < b.file; });
    out.problems.insert(out.problems.end(), found.begin(), found.end());
}

} // namespace

ContentCheck CheckContentFolder(const std::string& folder, const TypeRegistry& registry) {
    ContentCheck out;
    std::error_code ec;
    // is_directory is false for a missing path too, so both cases give the same message.
    if (!fs::is_directory(folder, ec)) {
        out.problems.push_back({folder, "", "is not a folder"});
        return out;
    }
    fs::path base(folder);
    ContentTree tree;
    for (auto& root : ContentRoots(base)) {
        std::string rel = fs::relative(root, base, ec).generic_string();
        // The checked folder is "." relative to itself and gets no prefix, so its files show as
        // "scenes/home.json"; a root "games/farm" gets "games/farm/".
        std::string prefix = (rel.empty() || rel == ".") ? "" : rel + "/";
        tree.roots.push_back({FolderSource(root.string()), prefix});
    }
    CheckTree(tree, registry, out);
    return out;
}

std::string DescribeTypes(const TypeRegistry& registry) {
    std::ostringstream out;
    for (const TypeInfo* t : registry.All()) {
        out << t->fullName;
        if (t->base) out << " : " << t->base->fullName;
        if (!t->create) out << " (abstract)";
        out << "\n";
        // fields declared by an abstract base have no default of their own: read one off a fresh component
        std::unique_ptr<Component> probe = t->create ? t->create() : nullptr;
        for (auto& f : t->fields) {
            out << "  " << f.name << ": " << f.typeName;
            // The registered default text comes first; the fresh component is read only when that
            // is empty. A type without create has no such component, so its fields may print
            // without a default.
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

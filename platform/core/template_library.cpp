/*
 * Turns a template name into a shared object tree, loading it at most once between calls to Clear.
 * Get and GetReference both go through Find, which answers from the cache or calls Load and stores
 * the outcome, failures included. Load hands this library to the SceneFileReader, so a template
 * used inside another comes back into Find before the outer Load returns. The loading stack and
 * the inProgress map carry the state of those nested calls.
 */
#include "platform/core/template_library.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/scene_file_reader.h"
#include "platform/core/template_tree.h"

namespace engine {

using Json = nlohmann::json;

// Templates may use templates; a chain longer than this is a mistake (or a
// loop the name check missed) rather than a design.
static constexpr size_t kMaxNesting = 16;

// Both arguments are kept as references, so they must outlive the library.
TemplateLibrary::TemplateLibrary(const FileSource& f, const TypeRegistry& r) : files(f), registry(r) {}

TemplateLibrary::~TemplateLibrary() {
    // Templates that name each other hold each other; let go of those
    // references so they are freed once no copy uses them.
    Clear();
    // Clear has just moved the cached templates here, so this loop reaches those from earlier
    // Clear calls too.
    for (auto& t : retired) DropTemplateReferences(t->MutableRoot());
}

// Failed entries are dropped outright, so a name that was missing is looked up in the files again
// on the next request.
void TemplateLibrary::Clear() {
    for (auto& [name, e] : cache)
        if (e.tpl) retired.push_back(e.tpl);
    cache.clear();
    allProblems.Clear();
}

TemplateRef TemplateLibrary::Get(const std::string& name, LoadReport* report, std::string* why) {
    return Find(name, report, why, false);
}

TemplateRef TemplateLibrary::GetReference(const std::string& name, LoadReport* report, std::string* why) {
    return Find(name, report, why, true);
}

TemplateRef TemplateLibrary::Find(const std::string& name, LoadReport* report, std::string* why, bool referenceOnly) {
    // Must come before the loading check below, which would refuse the same name as a loop. The
    // pointer returned is the one Load later puts in the cache, so its holder sees the finished
    // tree.
    if (referenceOnly)
        if (auto it = inProgress.find(name); it != inProgress.end()) return it->second;
    auto it = cache.find(name);
    if (it == cache.end()) {
        // With A and B being read, a Get of A from B gives "includes itself (A -> B -> A)". This
        // refusal and the next are not cached, since they depend on the chain and not on the file.
        if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
            std::string chain;
            for (auto& n : loading) chain += n + " -> ";
            if (why) *why = "includes itself (" + chain + name + ")";
            return nullptr;
        }
        // Sixteen names may be open at once; a seventeenth is refused.
        if (loading.size() >= kMaxNesting) {
            if (why) *why = "is nested more than " + std::to_string(kMaxNesting) + " templates deep";
            return nullptr;
        }
        loading.push_back(name);
        Entry e = Load(name);
        loading.pop_back();
        allProblems.AddQuietly(e.problems);
        it = cache.emplace(name, std::move(e)).first;
    }
    if (report) report->AddQuietly(it->second.problems);
    if (!it->second.tpl && why) *why = it->second.why;
    return it->second.tpl;
}

TemplateLibrary::Entry TemplateLibrary::Load(const std::string& name) {
    Entry e;
    std::string why;
    // This and the next two failures set only why and leave problems empty, so they reach the
    // caller through why alone.
    if (!IsValidContentName(name, why)) {
        e.why = "cannot be loaded: " + why;
        return e;
    }
    const std::string path = PathOf(name);
    if (!files.Exists(path)) {
        e.why = "is missing (no " + path + ")";
        return e;
    }
    std::string bytes, error;
    if (!files.Read(path, bytes, error)) {
        e.why = "cannot be read (" + error + ")";
        return e;
    }

    LoadReport report; // logs each problem of this file as it is found
    Json j;
    if (!ParseContentJson(bytes, j, error)) {
        report.Add(path, "", error);
        e.why = "failed to load (" + path + " is not valid JSON)";
        e.problems = report.Problems();
        return e;
    }
    const Json* root = nullptr;
    std::vector<std::string> spaces;
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if (key == "root") root = &value;
            else if (key == "types") {
                std::string problem;
                if (!ReadTypeSpaces(value, registry, spaces, problem)) report.Add(path, "", problem);
            } else if (key == "template") {
                // A wrong name is reported but does not stop the load; the requested name stays
                // the key.
                if (!value.is_string()) report.Add(path, "", "\"template\" must be the template's name");
                else if (value.get<std::string>() != name)
                    report.Add(path, "", "names template \"" + value.get<std::string>() + "\" but is read as \"" + name + "\"");
            } else {
                report.Add(path, "", "unknown key \"" + key + "\" (a template file holds \"template\", \"types\" and \"root\")");
            }
        }
    }
    if (!root || !root->is_object()) {
        report.Add(path, "", "expected {\"template\": name, \"root\": {object}}");
        e.why = "failed to load (" + path + " has no root object)";
        e.problems = report.Problems();
        return e;
    }

    // The template exists while it is read, so fields inside it may name it.
    auto tpl = std::make_shared<Template>(name, std::make_unique<Object>(name));
    inProgress[name] = tpl;
    SceneFileReader reader(path, registry, this, report);
    // The loop above has gone through all keys by now, so "types" may stand after "root" in the
    // file.
    reader.SetTypeSpaces(spaces);
    reader.ReadTemplateRoot(*root, tpl->MutableRoot());
    reader.Finish();
    inProgress.erase(name);
    // Copied after Finish, because resolving references can add problems.
    e.problems = report.Problems();
    e.tpl = tpl;
    return e;
}

} // namespace engine

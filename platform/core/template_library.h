#pragma once
// Templates by name, each read once from "templates/<name>.json" of a file
// source and kept; TemplateRef fields in scene data are filled from here.
// A template that cannot be had is remembered too, so a broken file is
// reported once however many places use it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/file_source.h"
#include "platform/core/load_problem.h"
#include "platform/core/scene.h"
#include "platform/core/type_info.h"

namespace engine {

class TemplateLibrary {
public:
    explicit TemplateLibrary(const FileSource& files, const TypeRegistry& registry = TypeRegistry::Global());
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    static std::string PathOf(const std::string& name) { return "templates/" + name + ".json"; }

    // The template, or nullptr with why it cannot be had (missing, unreadable,
    // not JSON, including itself). A template whose file has problems still
    // loads with what could be built; its problems go into report (the first
    // time they are logged, later they are added quietly).
    TemplateRef Get(const std::string& name, LoadReport* report = nullptr, std::string* why = nullptr);
    bool Has(const std::string& name) const { return files.Exists(PathOf(name)); }

    // Every problem of every template read so far, each once.
    const std::vector<LoadProblem>& Problems() const { return allProblems.Problems(); }
    // Forgets every template (after new content arrived); copies in scenes stay.
    void Clear();

private:
    struct Entry {
        TemplateRef tpl;
        std::string why; // when tpl is null
        std::vector<LoadProblem> problems;
    };
    Entry Load(const std::string& name);

    const FileSource& files;
    const TypeRegistry& registry;
    std::map<std::string, Entry> cache;
    std::vector<std::string> loading; // names being read, outermost first
    LoadReport allProblems;
};

} // namespace engine

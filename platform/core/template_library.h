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
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    static std::string PathOf(const std::string& name) { return "templates/" + name + ".json"; }

    // The template, or nullptr with why it cannot be had (missing, unreadable,
    // not JSON, including itself). A template whose file has problems still
    // loads with what could be built; its problems go into report (the first
    // time they are logged, later they are added quietly).
    TemplateRef Get(const std::string& name, LoadReport* report = nullptr, std::string* why = nullptr);
    // For a field that holds a template rather than copying it now: a
    // template still being read is returned as it stands, so templates may
    // name each other ("Egg" hatches a "Chick", which lays an "Egg").
    TemplateRef GetReference(const std::string& name, LoadReport* report = nullptr, std::string* why = nullptr);
    bool Has(const std::string& name) const { return files.Exists(PathOf(name)); }

    // Every problem of every template read so far, each once.
    const std::vector<LoadProblem>& Problems() const { return allProblems.Problems(); }
    // Forgets every template (after new content arrived); copies in scenes,
    // and the templates their fields hold, stay.
    void Clear();

private:
    struct Entry {
        std::shared_ptr<Template> tpl;
        std::string why; // when tpl is null
        std::vector<LoadProblem> problems;
    };
    TemplateRef Find(const std::string& name, LoadReport* report, std::string* why, bool referenceOnly);
    Entry Load(const std::string& name);

    const FileSource& files;
    const TypeRegistry& registry;
    std::map<std::string, Entry> cache;
    std::vector<std::string> loading; // names being read, outermost first
    std::map<std::string, std::shared_ptr<Template>> inProgress;
    std::vector<std::shared_ptr<Template>> retired; // forgotten by Clear, freed with the library
    LoadReport allProblems;
};

} // namespace engine

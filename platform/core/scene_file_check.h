#pragma once
// Validation of content sources (what `mirel check` runs): every scene and
// template file below a folder is loaded with the registered component types,
// without running any hook, and every problem is listed with its file.
#include <string>
#include <vector>

#include "platform/core/load_problem.h"
#include "platform/core/type_info.h"

namespace engine {

struct ContentCheck {
    int sceneFiles = 0;
    int templateFiles = 0;
    // File names are relative to the folder checked, e.g. "farm/scenes/farm.json".
    std::vector<LoadProblem> problems;
    bool Ok() const { return problems.empty(); }
};

// A content root is the folder itself or any folder below it that holds a
// scenes/ or templates/ folder (content/menus, content/common,
// content/games/farm, ...). All roots form one tree of content paths, as the
// content system serves them: a scene of one root may use a template of
// another, and a path held by two roots with different bytes is a problem.
// Every scenes/**.json and templates/**.json is loaded.
ContentCheck CheckContentFolder(const std::string& folder, const TypeRegistry& registry = TypeRegistry::Global());

// Every registered type: its name and base, each field as
// "name: type = default", and its named operations.
std::string DescribeTypes(const TypeRegistry& registry = TypeRegistry::Global());

} // namespace engine

// mirel-check: validates content sources (scenes and templates) against the
// registered component types; lists the types with --types. The same check
// as `mirel --check`, in a program that needs no window or sound libraries.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_file_check.h"
#include "app/register_types.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: mirel-check FOLDER...   load every scenes/**.json and templates/**.json below each folder\n"
                 "                               and list each problem as \"file: object/path: message\"\n"
                 "       mirel-check --types     list every registered component type with its fields\n"
                 "       mirel-check --clashes   name both files of every two component types of one name\n"
                 "exit status: 0 when nothing is wrong, 1 when a problem was found, 2 on bad usage\n");
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "-h" || args[0] == "--help") {
        Usage();
        return args.empty() ? 2 : 0;
    }
    engine::SetLogToStderr(false); // clashes and problems are printed below, once each
    mirel::RegisterAllTypes();
    const auto& clashes = engine::TypeRegistry::Global().Clashes();
    for (const auto& c : clashes)
        std::fprintf(stderr, "two component types are named %s: %s and %s\n", c.fullName.c_str(), c.firstFile.c_str(),
                     c.secondFile.c_str());
    if (args[0] == "--types" || args[0] == "--clashes") {
        if (args.size() != 1) {
            Usage();
            return 2;
        }
        if (args[0] == "--types") std::fputs(engine::DescribeTypes().c_str(), stdout);
        return clashes.empty() ? 0 : 1;
    }
    int problems = int(clashes.size());
    for (const std::string& folder : args) {
        engine::ContentCheck check = engine::CheckContentFolder(folder);
        std::string prefix = folder.ends_with("/") ? folder : folder + "/";
        for (const engine::LoadProblem& p : check.problems) {
            engine::LoadProblem shown = p;
            if (p.file != folder) shown.file = prefix + p.file; // name files as the caller can open them
            std::printf("%s\n", shown.Text().c_str());
        }
        problems += int(check.problems.size());
        std::fprintf(stderr, "%s: %d scene files, %d template files, %zu problems\n", folder.c_str(), check.sceneFiles,
                     check.templateFiles, check.problems.size());
    }
    return problems == 0 ? 0 : 1;
}

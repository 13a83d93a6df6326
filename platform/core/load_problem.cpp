#include "platform/core/load_problem.h"

#include "platform/core/log.h"

namespace engine {

// A broken file can hold thousands of faults; the log gets the first ones
// and a count, the report keeps them all.
static constexpr int kMaxLoggedPerReport = 100;

std::string LoadProblem::Text() const {
    if (objectPath.empty()) return file + ": " + message;
    return file + ": " + objectPath + ": " + message;
}

void LoadReport::Add(LoadProblem problem, bool quiet) {
    std::string text = problem.Text();
    if (!seen.insert(text).second) return;
    problems.push_back(std::move(problem));
    if (quiet) return;
    if (logged < kMaxLoggedPerReport) LogWarning(text);
    else if (logged == kMaxLoggedPerReport) LogWarning("further problems of this load are not logged");
    ++logged;
}

void LoadReport::AddQuietly(const std::vector<LoadProblem>& list) {
    for (auto& p : list) Add(p, true);
}

void LoadReport::Clear() {
    problems.clear();
    seen.clear();
    logged = 0;
}

} // namespace engine

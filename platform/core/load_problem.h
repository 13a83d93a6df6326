#pragma once
// What is wrong with a scene or template file, and where: the file, the
// object path inside it and a message. Loading collects these and carries on
// with what it can build.
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

struct LoadProblem {
    std::string file;       // content path, e.g. "scenes/farm.json"
    std::string objectPath; // e.g. "Farm/Plot1"; empty when about the file as a whole
    std::string message;

    // "file: object/path: message" (or "file: message").
    std::string Text() const;
    bool operator==(const LoadProblem&) const = default;
};

// The problems of one load, each kept and logged once.
class LoadReport {
public:
    // Logs the problem as a warning unless quiet (it was logged before).
    void Add(LoadProblem problem, bool quiet = false);
    void Add(const std::string& file, const std::string& objectPath, const std::string& message) {
        Add(LoadProblem{file, objectPath, message});
    }
    // Problems logged elsewhere already (a cached template's).
    void AddQuietly(const std::vector<LoadProblem>& problems);

    const std::vector<LoadProblem>& Problems() const { return problems; }
    bool Empty() const { return problems.empty(); }
    void Clear();

private:
    std::vector<LoadProblem> problems;
    std::unordered_set<std::string> seen;
    int logged = 0;
};

} // namespace engine

#pragma once
// What is wrong with an animation document, each problem with where it is
// ("state \"Open\": track 2: unknown property \"rotaton\""). Readers collect
// them and carry on with what they could read.
#include <string>
#include <vector>

namespace engine {

class AnimProblems {
public:
    void Add(const std::string& message);
    const std::vector<std::string>& List() const { return list; }
    bool Empty() const { return list.empty(); }

    // While it lives, problems are prefixed with where ("bone \"arm\"").
    class Scope {
    public:
        Scope(AnimProblems& problems, const std::string& where);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AnimProblems& problems;
    };

private:
    std::vector<std::string> list;
    std::vector<std::string> where;
};

// Logs each problem as a warning, prefixed with origin (a content path or an object).
void LogAnimProblems(const std::string& origin, const AnimProblems& problems);

} // namespace engine

/*
 * Builds each problem's text from the scopes open at that moment, outermost first, so scopes have
 * to close in reverse order of opening: each destructor pops the last prefix.
 */
#include "platform/anim/anim_problems.h"

#include "platform/core/log.h"

namespace engine {

void AnimProblems::Add(const std::string& message) {
    std::string text;
    for (const std::string& w : where) text += w + ": ";
    list.push_back(text + message);
}

AnimProblems::Scope::Scope(AnimProblems& p, const std::string& w) : problems(p) { problems.where.push_back(w); }
AnimProblems::Scope::~Scope() { problems.where.pop_back(); }

void LogAnimProblems(const std::string& origin, const AnimProblems& problems) {
    for (const std::string& p : problems.List()) LogWarning(origin + ": " + p);
}

} // namespace engine

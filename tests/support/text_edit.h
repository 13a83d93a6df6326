#pragma once
// Hand edits of a content file's text for broken-data tests: the first
// `from` becomes `to`; a failure names what was not found.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testsupport {

inline ::testing::AssertionResult ReplaceFirst(std::string& text, std::string_view from, std::string_view to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "\"" << from << "\" is not in the text";
    text.replace(at, from.size(), to);
    return ::testing::AssertionSuccess();
}

} // namespace testsupport

// Every test program knows the repository's folder and its build folder
// (MIREL_SOURCE_DIR, MIREL_BINARY_DIR) without ctest passing them: the build
// compiles them in as defaults, set before main; a value already in the
// environment stays.
#include <cstdlib>

namespace {
const bool kDirsSet = [] {
    setenv("MIREL_SOURCE_DIR", MIREL_TEST_SOURCE_DIR, 0);
    setenv("MIREL_BINARY_DIR", MIREL_TEST_BINARY_DIR, 0);
    return true;
}();
} // namespace

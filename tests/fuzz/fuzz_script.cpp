// Scenario scripts: anything parses or names its bad line.
#include <cstdint>
#include <string>

#include "app/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    mirel::Script script;
    std::string error;
    mirel::ParseScript(std::string(reinterpret_cast<const char*>(data), size), script, error);
    return 0;
}

// Content catalogues: anything parses to a checked catalogue or an error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/catalogue.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // The static's initializer runs once per process, so logging is off before the first parse and
    // is not set again for later inputs.
    static bool quiet = (engine::SetLogToStderr(false), true);
    (void)quiet;
    std::string error;
    auto c = engine::Catalogue::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (c) {
        // Lookups run only on a parsed catalogue, with an empty address among them.
        std::vector<engine::ContentObject> objects;
        for (const char* address : {"offline", "FarmScene", "scenes/home.json", ""}) c->ObjectsOf(address, objects);
    }
    return 0;
}

/*
 * Builds the default settings from a pack folder fixed at build time, the data folder and an
 * environment variable.
 */
#include "platform/content/content_settings.h"

#include <cstdlib>

#include "platform/core/paths.h"

#ifndef MIREL_CONTENT_PACK_DIR
#define MIREL_CONTENT_PACK_DIR "content-pack"
#endif

namespace engine {

ContentSettings ContentSettings::Defaults() {
    ContentSettings s;
    s.builtInFolder = MIREL_CONTENT_PACK_DIR;
    s.baseAddress = "file://" + s.builtInFolder;
    // A variable that is set but empty is ignored, leaving the pack's file URL in place.
    if (const char* address = std::getenv("MIREL_CONTENT_ADDRESS"); address && *address) s.baseAddress = address;
    s.cacheFolder = DataFolder() + "/content-cache";
    return s;
}

} // namespace engine

#pragma once
// Where content comes from and how hard the content system tries.
#include <string>

namespace engine {

struct ContentSettings {
    // Folder URL holding catalogue.json and objects/<sha256>: a file:// URL
    // or any HTTP(S) server. Nothing else is ever contacted.
    std::string baseAddress;
    // A pack folder (catalogue.json + objects/) shipped with the app; its
    // built-in labels are always present and read from there. Empty: none.
    std::string builtInFolder;
    // Where downloads are kept (see content_cache.h).
    std::string cacheFolder;

    int maxParallel = 4;             // objects in flight at once
    int maxAttempts = 4;             // per object, the first included
    double retryDelaySeconds = 0.5;  // before the second attempt; doubles each time
    double connectTimeoutSeconds = 10;
    double stallTimeoutSeconds = 15; // no byte for this long ends an attempt
    double catalogueRetrySeconds = 30; // after a failed catalogue fetch, before trying again in the background
    long long maxCatalogueBytes = 16LL << 20;
    std::string caFile;              // an extra trusted certificate; certificates are always verified

    // The build's packed content through a file URL (so the app runs offline
    // out of the box), the same folder as built-in content, and a cache in the
    // data folder. $MIREL_CONTENT_ADDRESS replaces the base address.
    static ContentSettings Defaults();
};

} // namespace engine

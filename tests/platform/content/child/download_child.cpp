// Downloads a label into a cache and never returns on its own: the kill test
// (content_kill_test.cpp) runs it and kills it at an arbitrary moment.
//   content_download_child BASE_URL CACHE_DIR LABEL
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/content/content_system.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: content_download_child BASE_URL CACHE_DIR LABEL\n");
        return 2;
    }
    engine::SetLogToStderr(false);
    engine::ContentSettings s;
    s.baseAddress = argv[1];
    s.cacheFolder = argv[2];
    s.retryDelaySeconds = 0.05;
    engine::ContentSystem system(s);
    auto d = system.DownloadDependencies(argv[3]);
    for (;;) {
        system.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (d->IsDone()) return d->Status() == engine::DownloadStatus::Succeeded ? 0 : 1;
    }
}

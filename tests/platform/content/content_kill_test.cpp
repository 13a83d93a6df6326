// A process killed (SIGKILL) in the middle of a download leaves a cache that
// the next run trusts or repairs: no partial file survives start-up, every
// object under objects/ has exactly the bytes its name says, and the next
// download completes the label.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/content/content_system.h"
#include "platform/core/log.h"
#include "platform/net/sha256.h"
#include "tests/platform/content/content_fixture.h"

using namespace engine;
using namespace content_testing;

namespace {

pid_t StartChild(const std::string& base, const fs::path& cache) {
    pid_t pid = ::fork();
    if (pid == 0) {
        execl(MIREL_DOWNLOAD_CHILD, MIREL_DOWNLOAD_CHILD, base.c_str(), cache.c_str(), "offline", (char*)nullptr);
        _exit(127);
    }
    return pid;
}

} // namespace

TEST(ContentKillTest, AKilledDownloadLeavesACacheTheNextRunTrustsOrRepairs) {
    TempFolder dir("kill");
    ServedPack served(dir.Path(), 400000, 300000);
    served.server.SetPacing(4 * 1024, 5); // the largest object takes about half a second
    const fs::path cache = dir.Path() / "cache";
    LogCapture log;

    // Kill at different moments: early, with objects in flight, and later.
    for (int waitMillis : {30, 150, 300}) {
        SCOPED_TRACE(waitMillis);
        pid_t child = StartChild(served.Base(), cache);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMillis));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child finished before it was killed, with status "
                                         << WEXITSTATUS(status);

        for (const std::string& f : FilesBelow(cache / "objects"))
            EXPECT_EQ(Sha256::Of(ReadFile(cache / "objects" / f)), f) << "a half-written object has a final name";
        ContentSystem system(served.Settings(cache));
        for (auto& f : FilesBelow(cache / "tmp")) ADD_FAILURE() << "left in tmp: " << f;
    }

    ContentSystem system(served.Settings(cache));
    auto d = system.DownloadDependencies("offline");
    ASSERT_TRUE(PumpUntil([&] { system.Poll(); }, [&] { return d->IsDone(); }));
    EXPECT_EQ(d->Status(), DownloadStatus::Succeeded) << d->Error();
    EXPECT_TRUE(system.IsPresent("offline"));
    for (auto& [path, f] : served.catalogue.files) {
        std::string bytes, error;
        EXPECT_TRUE(system.Read(path, bytes, error)) << error;
    }
}

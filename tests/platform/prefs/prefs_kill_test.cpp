// A writer killed at any moment loses nothing it was told had been written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "tests/platform/prefs/prefs_test_support.h"

namespace engine {
namespace {

std::string KeyFor(uint32_t i) { return "n" + std::to_string(i); }

// Child: writes n<first>, n<first+1>, ... and acknowledges each on the pipe
// once SetInt has returned. Never returns.
[[noreturn]] void WriteUntilKilled(const std::string& folder, uint32_t first, int ackFd) {
    SetLogToStderr(false);
    PrefsStore store(folder);
    if (!store.IsPersistent()) _exit(2);
    for (uint32_t i = first;; ++i) {
        if (!store.SetInt(KeyFor(i), int(i))) _exit(3);
        if (write(ackFd, &i, sizeof i) != ssize_t(sizeof i)) _exit(4);
    }
}

TEST(PrefsKill, EveryAcknowledgedWriteSurvivesSigkill) {
    testing::TempFolder folder;
    std::mt19937 random(20241223);
    uint32_t present = 0; // keys n0 .. n<present-1> are on disk

    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(folder.Path(), present, fds[1]);
        }
        close(fds[1]);

        // Let a random number of writes through, then kill at a random
        // moment, likely in the middle of the next write.
        const uint32_t killAfter = std::uniform_int_distribution<uint32_t>(1, 120)(random);
        const auto extraDelay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
        uint32_t acknowledged = 0;
        uint32_t lastAck = 0;
        while (acknowledged < killAfter && read(fds[0], &lastAck, sizeof lastAck) == ssize_t(sizeof lastAck)) {
            ASSERT_EQ(lastAck, present + acknowledged);
            ++acknowledged;
        }
        std::this_thread::sleep_for(extraDelay);
        kill(child, SIGKILL);
        // Acknowledgements already in the pipe count too.
        while (read(fds[0], &lastAck, sizeof lastAck) == ssize_t(sizeof lastAck)) {
            ASSERT_EQ(lastAck, present + acknowledged);
            ++acknowledged;
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit " << WEXITSTATUS(status);
        ASSERT_GT(acknowledged, 0u);

        LogCapture log;
        PrefsStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
        const uint32_t mustHave = present + acknowledged;
        for (uint32_t i = 0; i < mustHave; ++i) ASSERT_EQ(store.GetInt(KeyFor(i), -1), int(i)) << KeyFor(i);
        // At most the one write in flight made it without an acknowledgement,
        // and nothing else appeared.
        const size_t keys = store.Keys().size();
        ASSERT_TRUE(keys == mustHave || keys == mustHave + 1) << keys << " keys for " << mustHave << " acknowledged";
        if (keys == mustHave + 1) { EXPECT_EQ(store.GetInt(KeyFor(mustHave), -1), int(mustHave)); }
        present = uint32_t(keys);
    }
}

} // namespace
} // namespace engine

/*
 * Runs ContentCache by itself on a temporary folder, with no server and no catalogue. Objects are
 * files under objects/ named by the SHA-256 of their bytes. The tests plant, damage or delete such
 * files directly, then check both what the cache answers and what is left on disk. Crash leftovers
 * are planted before the cache is opened, damage is done while it is open, so that a read has to
 * notice it.
 */
#include "platform/content/content_cache.h"

#include <gtest/gtest.h>

#include "platform/net/sha256.h"
#include "tests/platform/content/content_fixture.h"

using namespace engine;
using namespace content_testing;

TEST(ContentCacheTest, RepairRemovesWhatACrashLeftAndKeepsVerifiedObjects) {
    TempFolder dir("cache");
    const std::string good = Bytes(1000, 3), goodHash = Sha256::Of(good);
    {
        ContentCache cache(dir.Path().string());
        ASSERT_TRUE(cache.Usable());
        WriteFile(cache.ObjectPath(goodHash), good);
    }
    WriteFile(dir.Path() / "tmp" / (goodHash + ".1.1.part"), good.substr(0, 300));
    WriteFile(dir.Path() / "objects/not-a-hash", "stray");
    // Sixty-four characters like a real digest, but Z is no hexadecimal digit, so checking the
    // length alone would let this name stay.
    WriteFile(dir.Path() / "objects" / (goodHash.substr(0, 63) + "Z"), "stray");
    fs::create_directories(dir.Path() / "objects" / Sha256::Of("folder"));
    WriteFile(dir.Path() / "catalogue.json.tmp-77", "{\"form");

    ContentCache cache(dir.Path().string());
    // One removal for each planted item: the part file, the two misnamed strays, the folder with a
    // digest for a name and the half-written catalogue. The folder shows up only in this count,
    // since FilesBelow lists regular files alone.
    EXPECT_EQ(cache.Repair(), 5);
    EXPECT_EQ(FilesBelow(dir.Path()), std::vector<std::string>{"objects/" + goodHash});
    EXPECT_TRUE(cache.Has(goodHash, 1000));
    EXPECT_FALSE(cache.Has(goodHash, 999)); // presence also checks the size
    std::string bytes, error;
    EXPECT_TRUE(cache.Read(goodHash, 1000, bytes, error)) << error;
    EXPECT_EQ(bytes, good);
}

TEST(ContentCacheTest, AReadOfADamagedObjectFailsAndRemovesIt) {
    TempFolder dir("cache");
    const std::string good = Bytes(500, 4), hash = Sha256::Of(good);
    std::string damaged = good;
    // One flipped bit leaves the size at 500, so only hashing the bytes can tell.
    damaged[100] ^= 1;
    struct Case {
        const char* name;
        std::string onDisk;
    };
    for (const Case& c : {Case{"same size, other bytes", damaged}, Case{"shorter", good.substr(0, 499)}}) {
        SCOPED_TRACE(c.name);
        // Puts the good object back, because the read in the case before removed it.
        WriteFile(dir.Path() / "objects" / hash, good);
        ContentCache cache(dir.Path().string());
        ASSERT_TRUE(cache.Has(hash, 500));
        WriteFile(cache.ObjectPath(hash), c.onDisk); // damaged while the cache is open
        std::string bytes, error;
        EXPECT_FALSE(cache.Read(hash, 500, bytes, error));
        EXPECT_TRUE(bytes.empty());
        EXPECT_NE(error.find("removed"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(cache.ObjectPath(hash)));
        EXPECT_FALSE(cache.Has(hash, 500));
    }
    {
        SCOPED_TRACE("deleted by hand");
        WriteFile(dir.Path() / "objects" / hash, good);
        ContentCache cache(dir.Path().string());
        fs::remove(cache.ObjectPath(hash));
        std::string bytes, error;
        EXPECT_FALSE(cache.Read(hash, 500, bytes, error));
        EXPECT_FALSE(cache.Has(hash, 500)); // counted as missing from now on
    }
    ContentCache cache(dir.Path().string());
    std::string bytes, error;
    EXPECT_FALSE(cache.Read(hash, 500, bytes, error)); // simply missing
    EXPECT_FALSE(cache.Read("../../etc/passwd", 5, bytes, error));
    EXPECT_FALSE(cache.Has("../../etc/passwd", 5));
}

TEST(ContentCacheTest, CommitMovesATempFileIntoPlace) {
    TempFolder dir("cache");
    ContentCache cache(dir.Path().string());
    const std::string bytes = "object", hash = Sha256::Of(bytes);
    // Both paths are asked for before either file exists, yet must differ. Nothing is written to
    // the second, which makes its commit below fail.
    std::string temp = cache.NewTempPath(hash), other = cache.NewTempPath(hash);
    EXPECT_NE(temp, other);
    WriteFile(temp, bytes);
    std::string error;
    ASSERT_TRUE(cache.Commit(temp, hash, error)) << error;
    EXPECT_TRUE(cache.Has(hash, 6));
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_FALSE(cache.Commit(other, hash, error)); // nothing there to move
    EXPECT_FALSE(cache.Commit(temp, "x/../y", error));
}

TEST(ContentCacheTest, AnUnusableFolderIsReportedNotFatal) {
    TempFolder dir("cache");
    WriteFile(dir.Path() / "blocked", "a file where the cache folder should be");
    ContentCache cache((dir.Path() / "blocked").string());
    EXPECT_FALSE(cache.Usable());
    EXPECT_EQ(cache.Repair(), 0);
    EXPECT_FALSE(cache.Has(Sha256::Of("x"), 1));
}

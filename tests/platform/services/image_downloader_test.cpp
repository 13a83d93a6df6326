/*
 * Checks that the image downloader turns an address into a texture, sharing and caching its work
 * in memory and on disk. Images are written to a source folder and requested through file
 * addresses, so no network is needed, while the cache sits in the world's own folder and outlives
 * a relaunch. A test adjusts the settings, calls Reset to get a downloader that uses them, loads
 * images by pumping the world, and then reads the hit and download counters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/image_decode.h"
#include "platform/render/pixel_texture.h"
#include "platform/services/image_downloader.h"
#include "tests/platform/services/service_test_world.h"

using namespace engine;

namespace {

// Writes a w x h PNG and returns its file URL.
std::string Png(const svctest::TempFolder& folder, const std::string& name, int w, int h) {
    DecodedImage img;
    img.width = w;
    img.height = h;
    img.pixels.assign(size_t(w * h), Color32{200, 40, 40, 255});
    std::string error, path = folder.File(name);
    // A failed save is recorded as a test failure, but the address is returned all the same, so
    // the load that follows will fail too.
    EXPECT_TRUE(SavePng(BitmapFromImage(img), path, error)) << error;
    return "file://" + path;
}

class ImageDownloaderTest : public ::testing::Test {
protected:
    svctest::ServiceWorld w;
    svctest::TempFolder source;
    ImageSettings settings;

    // Set before the test body runs. Other settings must be changed before Reset, which passes a
    // downloader the values they have at that moment.
    void SetUp() override { settings.folder = w.folder.File("image-cache"); }
    ImageDownloader& Images() { return ImageDownloader::Of(*w.world); }
    void Reset() {
        // a downloader with these settings, as a run would make it
        w.Relaunch();
        w.world->AddSystem(std::make_unique<ImageDownloader>(*w.world, settings));
    }
    // A null texture is how a failed load is reported, so the result alone cannot tell failure
    // from silence. The optional flag says whether the callback ran at all.
    std::shared_ptr<PixelTexture> LoadNow(const std::string& url, bool* answered = nullptr) {
        bool done = false;
        std::shared_ptr<PixelTexture> got;
        Images().Load(url, [&](std::shared_ptr<PixelTexture> t) {
            done = true;
            got = t;
        });
        EXPECT_TRUE(w.PumpUntil([&] { return done; }));
        if (answered) *answered = done;
        return got;
    }
};

} // namespace

TEST_F(ImageDownloaderTest, DownloadsOnceThenServesFromMemoryAndFromDiskInTheNextRun) {
    Reset();
    std::string url = Png(source, "icon.png", 8, 4);
    auto first = LoadNow(url);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 8);
    EXPECT_EQ(Images().Downloads(), 1);
    std::string cached = Images().CachePath(url);
    EXPECT_EQ(std::filesystem::path(cached).filename().string(), ImageDownloader::CacheKey(url));
    EXPECT_TRUE(svctest::FileExists(cached));

    EXPECT_TRUE(LoadNow(url));
    EXPECT_EQ(Images().MemoryHits(), 1);

    std::filesystem::remove(source.File("icon.png")); // the next run needs no network
    // The new downloader starts with empty memory and counters at zero, so one disk hit and no
    // downloads show that the image came from the cache folder.
    Reset();
    auto again = LoadNow(url);
    ASSERT_TRUE(again);
    EXPECT_EQ(Images().DiskHits(), 1);
    EXPECT_EQ(Images().Downloads(), 0);
}

TEST_F(ImageDownloaderTest, RequestsForOneAddressShareADownload) {
    Reset();
    std::string url = Png(source, "icon.png", 2, 2);
    int answers = 0;
    // All three requests are made before a frame can run, so they overlap. Only real textures are
    // counted, so reaching 3 means each caller got the image from the single download.
    for (int i = 0; i < 3; ++i) Images().Load(url, [&](std::shared_ptr<PixelTexture> t) { answers += t ? 1 : 0; });
    ASSERT_TRUE(w.PumpUntil([&] { return answers == 3; }));
    EXPECT_EQ(Images().Downloads(), 1);
}

// What is not a usable image reports failure (the caller shows its
// placeholder) and is never cached.
TEST_F(ImageDownloaderTest, BadImagesAreIgnored) {
    // The 8192 byte file below is twice this cap.
    settings.maxBytes = 4096;
    Reset();
    struct Case {
        std::string url;
        const char* why;
    };
    svctest::WriteFile(source.File("text.png"), "this is not a picture");
    svctest::WriteFile(source.File("empty.png"), "");
    svctest::WriteFile(source.File("big.bin"), std::string(8192, 'x'));
    std::string huge = Png(source, "huge.png", 2100, 1);
    for (const Case& c : {Case{"file://" + source.File("text.png"), "not an image"},
                          Case{"file://" + source.File("empty.png"), "empty"},
                          Case{"file://" + source.File("big.bin"), "over the size cap"},
                          Case{huge, "too many pixels"},
                          Case{"file://" + source.File("missing.png"), "missing"},
                          Case{"javascript:alert(1)", "refused scheme"}, Case{"", "no address"}}) {
        // A new capture for each case, so a line logged for an earlier address cannot satisfy the
        // check for this one.
        LogCapture log;
        bool answered = false;
        EXPECT_FALSE(LoadNow(c.url, &answered)) << c.why;
        EXPECT_TRUE(answered) << c.why;
        EXPECT_FALSE(log.Lines().empty()) << c.why;
        if (!c.url.empty()) {
            EXPECT_FALSE(svctest::FileExists(Images().CachePath(c.url))) << c.why;
        }
    }
}

TEST_F(ImageDownloaderTest, ADamagedCachedCopyIsFetchedAgain) {
    Reset();
    std::string url = Png(source, "icon.png", 3, 3);
    ASSERT_TRUE(LoadNow(url));
    svctest::WriteFile(Images().CachePath(url), "damaged");
    // Without a relaunch the copy in memory would answer, and the damaged file would not be read.
    Reset();
    LogCapture log;
    ASSERT_TRUE(LoadNow(url));
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(Images().Downloads(), 1);
}

TEST_F(ImageDownloaderTest, TheDiskCacheKeepsToItsCap) {
    std::string a = Png(source, "a.png", 16, 16), b = Png(source, "b.png", 16, 16), c = Png(source, "c.png", 16, 16);
    long long one = (long long)std::filesystem::file_size(source.File("a.png"));
    // Room for two and a half files. The three images have the same size and colour, so if each
    // took 100 bytes the cap would be 250: a and b fit with 200, and c brings the total to 300 and
    // forces one out.
    settings.cacheBytes = one * 2 + one / 2;
    Reset();
    ASSERT_TRUE(LoadNow(a));
    // Files written moments apart could carry nearly equal times, so the ages are set by hand: a
    // is two hours old, b one hour, c new. This is done before the next load, which may already
    // look at them.
    std::filesystem::last_write_time(Images().CachePath(a), std::filesystem::file_time_type::clock::now() -
                                                                std::chrono::hours(2));
    ASSERT_TRUE(LoadNow(b));
    std::filesystem::last_write_time(Images().CachePath(b), std::filesystem::file_time_type::clock::now() -
                                                                std::chrono::hours(1));
    ASSERT_TRUE(LoadNow(c));
    EXPECT_FALSE(svctest::FileExists(Images().CachePath(a))) << "the oldest goes";
    EXPECT_TRUE(svctest::FileExists(Images().CachePath(b)));
    EXPECT_TRUE(svctest::FileExists(Images().CachePath(c)));
}

TEST_F(ImageDownloaderTest, AGoneReceiverHearsNothing) {
    Reset();
    std::string url = Png(source, "icon.png", 2, 2);
    auto gone = std::make_shared<bool>(false);
    bool called = false;
    Images().Load(url, [&](std::shared_ptr<PixelTexture>) { called = true; }, gone);
    *gone = true;
    // Waits until the download is finished and stored, then runs a few more frames, so a callback
    // that was still going to come would have had its chance. The flag was raised only after the
    // request was made.
    w.PumpUntil([&] { return Images().Downloads() == 1 && svctest::FileExists(Images().CachePath(url)); });
    w.Frames(3);
    EXPECT_FALSE(called);
}

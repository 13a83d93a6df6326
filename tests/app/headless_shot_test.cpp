// A headless shot is the finished picture: the vector emoji the frame asks
// for are drawn into it, so drawing the same moment again changes nothing
// and shots are the same on every run.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/headless_host.h"
#include "platform/render/art_cache.h"
#include "platform/render/headless_target.h"
#include "platform/render/image_decode.h"

namespace fs = std::filesystem;

TEST(HeadlessShot, HoldsTheVectorEmojiTheFrameAskedFor) {
    fs::path data = fs::temp_directory_path() / ("mirel-shot-" + std::to_string(::getpid()));
    fs::remove_all(data);
    mirel::Settings s;
    s.headless = true;
    s.seed = 1;
    s.seedGiven = true;
    s.dataDir = data.string();
    {
        mirel::HeadlessHost host(s);
        std::string error;
        ASSERT_TRUE(host.Start(error)) << error;
        for (int i = 0; i < 30; ++i) host.Frame();
        engine::ArtCache& art = engine::SharedArtCache();
        const std::uint64_t before = art.VectorCount();
        const std::string shot = (data / "home.png").string();
        ASSERT_TRUE(host.Screenshot(shot, error)) << error;
        if (art.VectorCount() == before) {
            host.App().Shutdown();
            fs::remove_all(data);
            GTEST_SKIP() << "no vector emoji in the pack (scripts/setup.sh fetches the emoji package)";
        }
        EXPECT_EQ(art.VectorArtPending(), 0u);

        engine::HeadlessTarget again(1280, 768);
        host.Draw(again);
        std::ifstream in(shot, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        engine::DecodedImage saved;
        ASSERT_TRUE(engine::DecodeImage(bytes.str(), saved, error)) << error;
        ASSERT_EQ(saved.width, 1280);
        int differing = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1280; ++x) differing += !(saved.pixels[size_t(y) * 1280 + size_t(x)] == again.PixelAt(x, y));
        EXPECT_EQ(differing, 0) << "the shot showed the frame before its pictures came";
        host.App().Shutdown();
    }
    fs::remove_all(data);
}

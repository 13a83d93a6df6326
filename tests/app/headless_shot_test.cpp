// A headless shot is the finished picture: the vector emoji the frame asks
// for are drawn into it, so drawing the same moment again changes nothing
// and shots are the same on every run.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/headless_host.h"
#include "platform/render/art_cache.h"
#include "platform/render/headless_target.h"
#include "platform/render/image_decode.h"
#include "tests/support/headless_run.h"

TEST(HeadlessShot, HoldsTheVectorEmojiTheFrameAskedFor) {
    testsupport::HeadlessRunFolder data("shot");
    {
        mirel::HeadlessHost host(data.Settings());
        std::string error;
        ASSERT_TRUE(host.Start(error)) << error;
        for (int i = 0; i < 30; ++i) host.Frame();
        engine::ArtCache& art = engine::SharedArtCache();
        const std::uint64_t before = art.VectorCount();
        const std::string shot = (data.Path() / "home.png").string();
        ASSERT_TRUE(host.Screenshot(shot, error)) << error;
        if (art.VectorCount() == before) {
            host.App().Shutdown();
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
}

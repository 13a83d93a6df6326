// The monkey draws a small picture of the game after every event (the
// renderer meets every state play reaches, at little cost); the screen its
// presses are aimed at must stay the host's own, or play would change with
// the picture's size.
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/headless_host.h"
#include "platform/input/input_system.h"
#include "platform/render/headless_target.h"
#include "platform/render/render_system.h"

namespace fs = std::filesystem;

TEST(MonkeyPicture, ASmallPictureLeavesTheScreenThatPressesAimAt) {
    fs::path data = fs::temp_directory_path() / ("mirel-picture-" + std::to_string(::getpid()));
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
        engine::World& world = host.App().GetWorld();
        const engine::PixelRect before = engine::InputSystem::Of(world).View().viewport;

        engine::HeadlessTarget small(320, 192);
        host.Draw(small);
        host.Frame();
        EXPECT_EQ(engine::RenderSystem::Of(world).ScreenWidth(), 1280);
        EXPECT_EQ(engine::RenderSystem::Of(world).ScreenHeight(), 768);
        const engine::PixelRect after = engine::InputSystem::Of(world).View().viewport;
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.height, before.height);
        host.App().Shutdown();
    }
    fs::remove_all(data);
}

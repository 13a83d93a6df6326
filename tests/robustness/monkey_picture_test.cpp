// The monkey draws a small picture of the game after every event (the
// renderer meets every state play reaches, at little cost); the screen its
// presses are aimed at must stay the host's own, or play would change with
// the picture's size.
#include <gtest/gtest.h>

#include "app/headless_host.h"
#include "platform/input/input_system.h"
#include "platform/render/headless_target.h"
#include "platform/render/render_system.h"
#include "tests/support/headless_run.h"

TEST(MonkeyPicture, ASmallPictureLeavesTheScreenThatPressesAimAt) {
    testsupport::HeadlessRunFolder data("picture");
    {
        mirel::HeadlessHost host(data.Settings());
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
}

/*
 * Checks how FullView makes room for a banner, places the camera and shows the banner later, and
 * how the two helpers beside it react. The first tests feed its calculations with tables of map
 * heights and extra banner heights, including values that are not finite. The others build a
 * canvas with MakeBannerScene and run frames to follow the order of events: padding and camera on
 * the first frame, then the banner and its event about a second later.
 * DataManager::bannerHeightPluss is a static input to all of this, so it has to be set before the
 * view starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/ui_layout.h"
#include "platform/render/ui_rect.h"
#include "services/data_manager.h"
#include "services/full_view.h"
#include "services/intergrate_max.h"
#include "services/puzzle_banner_helper.h"
#include "services/reset_banner.h"
#include "tests/services/controllers/services_world.h"

using namespace engine;
using servicestest::ServicesWorld;

TEST(FullView, MapHeightCameraTable) {
    struct Case {
        int height;
        float extra;
        float offset;
        float addHeight; // -1: unchanged
    };
    // The offset goes by bands: 0.3 for 41 to 60, 0.4 for 61 to 120, 0.45 for 121 to 140, and 0.2
    // otherwise. The added height starts at 4, 5 or 10 from 61, 81 and 121 on. At 86 half of the
    // whole part of the extra is added: 12.7 gives 5 + 12 / 2 = 11, and 13 gives 11.5. At 140 all
    // of it is added: 7.9 gives 10 + 7 = 17. A negative or NaN extra adds nothing.
    for (Case c : {Case{20, 0, 0.2f, -1}, Case{21, 0, 0.2f, -1}, Case{40, 0, 0.2f, -1}, Case{41, 0, 0.3f, -1},
                   Case{60, 0, 0.3f, -1}, Case{61, 0, 0.4f, 4}, Case{80, 0, 0.4f, 4}, Case{81, 0, 0.4f, 5},
                   Case{86, 0, 0.4f, 5}, Case{86, 20, 0.4f, 15}, Case{86, 12.7f, 0.4f, 11}, Case{86, 13, 0.4f, 11.5f},
                   Case{120, 0, 0.4f, 5}, Case{121, 0, 0.45f, 10}, Case{140, 7.9f, 0.45f, 17}, Case{141, 0, 0.2f, -1},
                   Case{0, 0, 0.2f, -1}, Case{-5, 0, 0.2f, -1}, Case{86, -8, 0.4f, 5}, Case{86, NAN, 0.4f, 5}}) {
        DataManager::bannerHeightPluss = c.extra;
        FullView view;
        // A value that no band produces, so a height that leaves the field alone can be told from
        // one that sets it.
        view.addHeight = -1;
        EXPECT_FLOAT_EQ(view.MapHeightCamera(c.height), c.offset) << c.height << " " << c.extra;
        EXPECT_FLOAT_EQ(view.addHeight, c.addHeight) << c.height << " " << c.extra;
    }
    // The static outlives the test, so its initial value is put back for those that follow.
    DataManager::bannerHeightPluss = DataManager::kInitialBannerHeightPluss;
}

// The padding never goes below 75 nor above 95, whatever the remote value.
TEST(FullView, TopPaddingIsHeldToASaneRange) {
    struct Case {
        float extra;
        int padding;
    };
    // The whole part of the extra is added to 75: 12.7 gives 87, and 35 stops at 95. 1e30 does not
    // fit an int, so the limit has to apply before the conversion. Infinity counts as no extra and
    // gives 75, unlike 1e30.
    for (Case c : {Case{12.7f, 87}, Case{0, 75}, Case{10, 85}, Case{15, 90}, Case{20, 95}, Case{35, 95},
                   Case{-5, 75}, Case{-1e30f, 75}, Case{1e30f, 95}, Case{NAN, 75}, Case{INFINITY, 75}}) {
        EXPECT_EQ(FullView::TopPadding(c.extra), c.padding) << c.extra;
    }
}

namespace {

struct BannerScene {
    FullView* view = nullptr;
    UiLayout* layout = nullptr;
    Object* row = nullptr;
    Camera* camera = nullptr;
    PuzzleBannerHelper* helper = nullptr;
    Object* table = nullptr;
};

BannerScene MakeBannerScene(World& world, bool showsBanner) {
    BannerScene s;
    world.BeginConstruction();
    Object* cam = world.CreateObject("Main Camera");
    // Differs from the view's target on all three axes, so the test sees each coordinate being
    // set.
    cam->SetPosition({1, 2, -5});
    s.camera = cam->AddComponent<Camera>();
    Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* layoutObj = world.CreateObject("Layout", canvas);
    layoutObj->AddComponent<UiRect>()->FillParent();
    s.layout = layoutObj->AddComponent<UiLayout>();
    s.layout->kind = LayoutKind::Vertical;
    s.row = world.CreateObject("Row", layoutObj);
    s.row->AddComponent<UiRect>()->size = {200, 100};
    s.view = layoutObj->AddComponent<FullView>();
    s.view->hasShowBaner = showsBanner;
    s.view->cameraControl = s.camera;
    s.table = world.CreateObject("Table", canvas);
    s.table->SetLocalPosition({10, 20, 0});
    s.helper = world.CreateObject("Helper")->AddComponent<PuzzleBannerHelper>();
    s.helper->fullView = s.view;
    s.helper->rootUITable = s.table;
    s.helper->rootUIChangePosition = {0, -40, 0};
    world.EndConstruction();
    return s;
}

} // namespace

TEST(FullView, MakesRoomMovesTheCameraAndShowsTheBannerASecondLater) {
    ServicesWorld w;
    w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    w.RunFor(1); // the banner is loaded
    // Set after the ad controller has run and before the view is built, so the view works with
    // this value.
    DataManager::bannerHeightPluss = 12.7f;
    BannerScene s = MakeBannerScene(*w.world, true);
    int fired = 0;
    s.view->ShowBannerEvent.Add([&] { ++fired; });
    w.Frames(1);
    // 75 plus the whole part of 12.7.
    EXPECT_FLOAT_EQ(s.layout->paddingTop, 87);
    // The row is 100 high and placed by its middle, hence another 50 below the padding.
    EXPECT_FLOAT_EQ(s.row->LocalPosition().y, -87 - 50) << "the first row sits below the room";
    EXPECT_EQ(s.camera->GetObject().Position(), (Vec3{0, 0.4f, -10}));
    EXPECT_FLOAT_EQ(s.view->addHeight, 11);
    // Together with the first frame this stays just under a second; the 0.2 s below then cross it.
    w.RunFor(0.9f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(w.Ads().BannerVisible(IntergrateMAX::BannerAdUnitId));
    w.RunFor(0.2f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(w.Ads().BannerVisible(IntergrateMAX::BannerAdUnitId));
    // The helper adds its offset to where the table stood: 20 - 40 = -20, with x unchanged.
    EXPECT_EQ(s.table->LocalPosition(), (Vec3{10, -20, 0})) << "the helper moved its root";
}

TEST(FullView, ASceneWithoutBannerOrWithoutAdControllerOnlyMakesRoom) {
    for (bool withAds : {true, false}) {
        ServicesWorld w;
        if (withAds) w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
        w.RunFor(1);
        // The two runs are ads without a wish for a banner, and a wish for a banner without ads.
        // Each lacks one of the two conditions.
        BannerScene s = MakeBannerScene(*w.world, !withAds);
        int fired = 0;
        s.view->ShowBannerEvent.Add([&] { ++fired; });
        // Runs well past the one-second delay, so a banner that was merely late would be noticed.
        w.RunFor(3);
        EXPECT_FLOAT_EQ(s.layout->paddingTop, 90) << "the banner height before any read is 15";
        EXPECT_EQ(fired, 0);
        EXPECT_FALSE(w.Ads().BannerVisible(IntergrateMAX::BannerAdUnitId));
        EXPECT_EQ(s.table->LocalPosition(), (Vec3{10, 20, 0}));
    }
}

TEST(ResetBanner, HidesTheBannerOnItsFirstFrame) {
    ServicesWorld w;
    auto* ads = w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    w.RunFor(1);
    // Shown first, so that finding it hidden after one frame is the work of ResetBanner.
    ads->ShowBanner();
    EXPECT_TRUE(w.Ads().BannerVisible(IntergrateMAX::BannerAdUnitId));
    w.world->CreateObject("Reset")->AddComponent<ResetBanner>();
    w.Frames(1);
    EXPECT_FALSE(w.Ads().BannerVisible(IntergrateMAX::BannerAdUnitId));
}

// The window and the plant: the film grows where the mist lands and
// completes once, the plant freshens and completes once at its hundredth
// step of watering, and the view pans to the plant and back.
#include <gtest/gtest.h>

#include "games/drawing/drawn_final.h"
#include "platform/physics/contact_area.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "tests/games/livingroom/rooms_fixture.h"
#include "toolkit/next_touch.h"

namespace {

using roomstest::RoomScene;

int Bursts(engine::World& world) {
    int n = 0;
    for (auto* e : world.FindObjectsOfType<engine::ParticleEmitter>())
        if (e->GetObject().Name() == "EffectHoanThanh" && !e->GetObject().DestroyQueued()) ++n;
    return n;
}

class WindowAndPlant : public RoomScene {
protected:
    void ShowWindow() {
        Find("WindowView")->SetActive(true);
        testsupport::StepFor(game.world, 1.6f); // the spray bounces in and wakes
    }
    VetNuocLau* Film() { return Find("WindowView/Film")->GetComponent<VetNuocLau>(); }
    engine::ContactArea& Mist() {
        engine::Object* mist = Find("WindowView/Spray/Suong");
        mist->SetActive(true);
        return *mist->GetComponent<engine::ContactArea>();
    }
    bool BoardOn(const std::string& path) { return Find(path)->GetComponent<DrawnFinal>()->Enabled(); }
};

TEST_F(WindowAndPlant, TheFilmCompletesAtItsStepAndOnlyOnce) {
    ShowWindow();
    VetNuocLau* film = Film();
    engine::ContactArea& mist = Mist();
    engine::ContactArea& other = *Find("WindowView/Spray")->GetComponent<engine::ContactArea>();
    for (int i = 0; i < 133; ++i) film->OnContactStay(mist);
    film->OnContactStay(other); // only the mist counts
    EXPECT_FALSE(film->Done());
    EXPECT_NEAR(film->Alpha(), 133 * VetNuocLau::kStep, 1e-4);
    EXPECT_FALSE(Find("WindowView/Film/Cloth")->ActiveSelf());
    const int before = Bursts(game.world);
    film->OnContactStay(mist);
    EXPECT_TRUE(film->Done());
    // Steps that still come before the spray has gone change nothing.
    for (int i = 0; i < 5; ++i) film->OnContactStay(mist);
    testsupport::StepFrames(game.world, 2);
    EXPECT_EQ(Bursts(game.world), before + 1);
    EXPECT_EQ(game.Find("WindowView/Spray"), nullptr);
    EXPECT_TRUE(Find("WindowView/Film/Cloth")->ActiveSelf());
    EXPECT_TRUE(BoardOn("WindowView/Film"));
    EXPECT_TRUE(BoardOn("WindowView/Glass"));
}

TEST_F(WindowAndPlant, SprayingOverTheGlassGrowsTheFilmAndLiftingKeepsIt) {
    ShowWindow();
    const auto ready = toolkit::NextTouch::Ready(game.world);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].item, Find("WindowView/Spray"));
    EXPECT_EQ(ready[0].target, Find("WindowView/Film"));
    engine::Object* spray = Find("WindowView/Spray");
    const engine::Vec2 film = At("WindowView/Film");
    const engine::Vec2 grab = spray->Position().XY();
    const engine::Vec2 mistOffset = Find("WindowView/Spray/Suong")->Position().XY() - grab;
    finger.Down(grab);
    EXPECT_TRUE(Find("WindowView/Spray/Suong")->ActiveSelf());
    finger.MoveTo(film - mistOffset, 0.2f);
    testsupport::StepFor(game.world, 0.5f);
    finger.Up();
    EXPECT_FALSE(Find("WindowView/Spray/Suong")->ActiveSelf());
    const float lifted = Film()->Alpha();
    EXPECT_GT(lifted, 0.1f);
    testsupport::StepFor(game.world, 0.5f);
    EXPECT_FLOAT_EQ(Film()->Alpha(), lifted);
    // Press again where the spray was left: the film goes on from there.
    finger.Down(Find("WindowView/Spray")->Position().XY());
    testsupport::StepFor(game.world, 3.0f);
    finger.Up();
    EXPECT_TRUE(Film()->Done());
    testsupport::StepFrames(game.world, 2);
    EXPECT_EQ(game.Find("WindowView/Spray"), nullptr);
}

// 100 steps of 0.03 add up to a hair under 3 in floats: the plant, meant to
// finish at its hundredth step, used to wait for a hundred and first.
TEST_F(WindowAndPlant, ThePlantCompletesAtTheHundredthStepAndOnlyOnce) {
    Find("WindowView")->SetActive(true);
    Find("WindowView/PlantView")->SetActive(true);
    testsupport::StepFrames(game.world, 2);
    CayTuoi* plant = Find("WindowView/PlantView/Plant")->GetComponent<CayTuoi>();
    engine::Object* water = Find("WindowView/PlantView/Can/NuocTuoi");
    water->SetActive(true);
    engine::ContactArea& drops = *water->GetComponent<engine::ContactArea>();
    for (int i = 0; i < 99; ++i) plant->OnContactStay(drops);
    EXPECT_FALSE(plant->Done());
    EXPECT_GT(plant->Alpha(), 1) << "fully fresh long before it is done";
    EXPECT_FALSE(Find("FloorSwitch")->ActiveSelf());
    const int before = Bursts(game.world);
    plant->OnContactStay(drops);
    EXPECT_TRUE(plant->Done());
    for (int i = 0; i < 5; ++i) plant->OnContactStay(drops);
    testsupport::StepFrames(game.world, 2);
    EXPECT_EQ(Bursts(game.world), before + 1);
    EXPECT_EQ(game.Find("WindowView/PlantView/Can"), nullptr);
    EXPECT_TRUE(Find("FloorSwitch")->ActiveSelf());
}

TEST_F(WindowAndPlant, TheViewPansDownToThePlantAndBackWhenItIsDone) {
    // The host scene has the camera; here the test lends an object to the can.
    engine::Object* cam = game.world.CreateObject("Camera");
    cam->SetPosition({0, 0, -10});
    Find("WindowView")->SetActive(true);
    Find("WindowView/PlantView/Can")->GetComponent<KeoBinhTuoiCay>()->mayquay = cam;
    Find("WindowView/PlantView/Plant")->GetComponent<CayTuoi>()->mayanh = cam;
    Find("WindowView/PlantView")->SetActive(true);
    testsupport::StepFor(game.world, 1.1f);
    EXPECT_NEAR(cam->Position().y, KeoBinhTuoiCay::kCameraAtPlant.y, 1e-3);
    EXPECT_NEAR(At("WindowView/PlantView/Can").x, KeoBinhTuoiCay::kInPlace.x, 1e-3);
    // Water the plant by holding the can over it.
    const engine::Vec2 can = At("WindowView/PlantView/Can");
    const engine::Vec2 pour = At("WindowView/PlantView/Can/NuocTuoi") - can;
    finger.Down(can);
    finger.MoveTo(At("WindowView/PlantView/Plant") - pour, 0.2f);
    CayTuoi* plant = Find("WindowView/PlantView/Plant")->GetComponent<CayTuoi>();
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return plant->Done(); }, 4));
    testsupport::StepFor(game.world, 0.85f);
    EXPECT_NEAR(cam->Position().y, KeoBinhTuoiCay::kCameraAtPlant.y, 1e-3) << "the view stays 0.9 s";
    testsupport::StepFor(game.world, 1.2f);
    EXPECT_NEAR(cam->Position().y, CayTuoi::kCameraHome.y, 1e-3);
}

} // namespace

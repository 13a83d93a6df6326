// The shared chores pieces on small worlds: the stage switches, the ending,
// the wiping tools and the boards they wipe, and the step helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/chores/beraketthuc.h"
#include "games/chores/chores_steps.h"
#include "games/chores/chores_intro.h"
#include "games/chores/chores_tool.h"
#include "games/chores/press_once.h"
#include "games/chores/stage_switches.h"
#include "games/chores/wiping_tools.h"
#include "games/drawing/drawn_final.h"
#include "platform/anim/animator.h"
#include "platform/input/input_system.h"
#include "platform/render/pixel_texture.h"
#include "platform/render/sprite_renderer.h"
#include "shell/loading.h"
#include "tests/games/chores/chores_world.h"
#include "toolkit/next_touch.h"

namespace {

using engine::Handle;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// ChoresWorld is a base, so a test calls Make, For and Sounds directly and gets a new world of its
// own.
class SharedPieces : public ::testing::Test, public chorestest::ChoresWorld {
protected:
    // A wiped surface: a white 4 x 4 unit board (40 pixels a side) at `at`.
    DrawnFinal* Board(Vec3 at) {
        Object* o = Make("Board");
        o->SetPosition(at);
        // 40 pixels over 4 units is 10 pixels a unit, so for a board at the origin the world's
        // centre falls on pixel (20, 20), which the tests below read.
        o->AddComponent<engine::SpriteRenderer>()->sprite =
            engine::Sprite::FromTexture(std::make_shared<engine::PixelTexture>(40, 40, engine::Color32{255, 255, 255, 255}));
        auto* b = o->AddComponent<DrawnFinal>();
        b->fixCicle = 10;
        b->R = 4;
        b->mode = MODE::DEL;
        return b;
    }
    // A cloth that wipes `table` only while held, touchable already.
    Object* ClothOn(DrawnFinal& table, Vec3 at) {
        // The board starts disabled so that it can come on only through the held cloth. The cloth
        // stays inactive until its parts are wired, because activation starts its intro.
        table.SetEnabled(false);
        Object* cloth = WithArea("Cloth", at, false);
        cloth->SetActive(false);
        Handle<Object> xoa = Make("Xoa", cloth, false);
        cloth->AddComponent<KeoKhanLau>()->xoa = xoa;
        cloth->AddComponent<xoaban>()->ban = &table.GetObject();
        table.thing2Checks = {xoa};
        cloth->SetActive(true);
        // Runs past the intro: the cloth becomes touchable between 1 s and 1.55 s, as the first
        // wiping test checks.
        For(1.6f);
        return cloth;
    }
    // Counts pixels whose alpha has dropped below the board's initial 255, so a partly faded pixel
    // counts too. The board must already have made its eraseTex.
    static int Wiped(const DrawnFinal* b) {
        int n = 0;
        for (int y = 0; y < b->eraseTex->Height(); ++y)
            for (int x = 0; x < b->eraseTex->Width(); ++x) n += b->eraseTex->GetPixel(x, y).a < 255;
        return n;
    }
    // The template carries the name, so a test can find the spawned copy in the scene by that
    // name.
    static engine::TemplateRef Marker(const char* name) {
        return std::make_shared<engine::Template>(name, std::make_unique<Object>(name));
    }
};

// ---- stage switches

TEST_F(SharedPieces, EachSwitchSwapsTheBackgroundOnItsBeatAndThenGoes) {
    struct Row {
        const char* kind;
        float swapAt;      // the new background shows, the old goes or hides
        bool oldDestroyed; // false: hidden only
        float goneAt;      // the switch itself is gone
        int talks;
    };
    const Row rows[] = {{"Chuyenbuoc", 1, true, 2, 0}, {"ChuyenMan", 2, false, 3, 1}, {"ChuyenCacBuoc", 2, true, 3, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        // All three rows run in one world, so sounds left from the row before would spoil the talk
        // count.
        sounds.Clear();
        Handle<Object> old = Make("Old"), next = Make("Next", nullptr, false), mop = Make("Mop", nullptr, false);
        Handle<Object> sw = Make("Switch", nullptr, false);
        // Added switched off, so finding it on later shows that the switch itself started the
        // transition.
        sw->AddComponent<engine::Animator>()->SetEnabled(false);
        const std::string kind = r.kind;
        if (kind == "Chuyenbuoc") {
            auto* c = sw->AddComponent<Chuyenbuoc>();
            c->currentBg = old, c->tagertBg = next;
        } else if (kind == "ChuyenMan") {
            auto* c = sw->AddComponent<ChuyenMan>();
            c->bgCurrent = old, c->bgTarGet = next;
        } else {
            auto* c = sw->AddComponent<ChuyenCacBuoc>();
            c->bgCurrent = old, c->bgTarGet = next, c->choilaunha = mop;
        }
        sw->SetActive(true);
        // Samples 0.05 s on both sides of the swap. For Chuyenbuoc the checks fall at 0.95 s and
        // 1.05 s, and the last one at 2.05 s, just after the switch should be gone.
        For(r.swapAt - 0.05f);
        EXPECT_FALSE(next->ActiveSelf());
        EXPECT_TRUE(old && old->ActiveSelf());
        if (kind != "Chuyenbuoc") EXPECT_TRUE(sw->GetComponent<engine::Animator>()->Enabled()) << "the transition plays";
        For(0.1f);
        EXPECT_TRUE(next->ActiveSelf());
        // A handle reads empty once its object is destroyed, so this tells a destroyed background
        // from one that is merely hidden.
        if (r.oldDestroyed) EXPECT_FALSE(old) << "the old background is gone";
        else EXPECT_TRUE(old && !old->ActiveSelf()) << "the old background is only hidden";
        EXPECT_FALSE(mop->ActiveSelf());
        For(r.goneAt - r.swapAt);
        EXPECT_FALSE(sw) << "the switch removes itself";
        EXPECT_EQ(mop->ActiveSelf(), kind == "ChuyenCacBuoc") << "only ChuyenCacBuoc brings the mop";
        EXPECT_EQ(Sounds("talk@Loa2"), r.talks);
        // Some of these handles are already empty here. The extra frame lets the destruction take
        // effect before the next row makes objects with the same names.
        chores::DestroyIfSet(old), chores::DestroyIfSet(next), chores::DestroyIfSet(mop);
        Frames(1);
    }
}

// A switch kept inside the background it replaces still finishes: the
// next background shows, the mop comes, and the old background goes at the end.
TEST_F(SharedPieces, ASwitchInsideTheOldBackgroundFinishesItsSequence) {
    for (bool withCacBuoc : {false, true}) {
        SCOPED_TRACE(withCacBuoc ? "ChuyenCacBuoc" : "Chuyenbuoc");
        Handle<Object> old = Make("Old"), next = Make("Next", nullptr, false), mop = Make("Mop", nullptr, false);
        // As a child, the switch is hidden together with the old background and would be destroyed
        // with it. Its routine goes on while hidden, so the background may be hidden at the swap
        // but must live until the last step.
        Handle<Object> sw = Make("Switch", old.Get(), false);
        if (withCacBuoc) {
            auto* c = sw->AddComponent<ChuyenCacBuoc>();
            c->bgCurrent = old, c->bgTarGet = next, c->choilaunha = mop;
        } else {
            auto* c = sw->AddComponent<Chuyenbuoc>();
            c->currentBg = old, c->tagertBg = next;
        }
        sw->SetActive(true);
        For(withCacBuoc ? 2.05f : 1.05f);
        EXPECT_TRUE(next->ActiveSelf());
        ASSERT_TRUE(old);
        EXPECT_FALSE(old->ActiveSelf()) << "out of sight at the swap";
        // Brings the total to 2.1 s for Chuyenbuoc and 3.1 s for ChuyenCacBuoc, just past the end
        // of each sequence.
        For(1.05f);
        EXPECT_FALSE(sw);
        EXPECT_FALSE(old) << "gone with the switch";
        if (withCacBuoc) EXPECT_TRUE(mop->ActiveSelf());
        chores::DestroyIfSet(next), chores::DestroyIfSet(mop);
        Frames(1);
    }
}

TEST_F(SharedPieces, ASwitchActivatedAgainWhileItRunsRunsOnce) {
    Handle<Object> old = Make("Old"), next = Make("Next", nullptr, false);
    Handle<Object> sw = Make("Switch", nullptr, false);
    auto* c = sw->AddComponent<ChuyenMan>();
    c->bgCurrent = old, c->bgTarGet = next;
    sw->SetActive(true);
    For(0.5f);
    sw->SetActive(false);
    sw->SetActive(true);
    // Now at 2.1 s in total. A sequence restarted by the second activation at 0.5 s would not swap
    // before 2.5 s.
    For(1.6f);
    EXPECT_TRUE(next->ActiveSelf()) << "the first activation's beat holds";
    For(1.0f);
    EXPECT_FALSE(sw);
    // A second sequence running beside the first would have talked twice.
    EXPECT_EQ(Sounds("talk@Loa2"), 1);
}

// ---- the ending

TEST_F(SharedPieces, TheEndingWalksOutSaysGoodbyeAndAlwaysLeadsToSelect) {
    // A static that outlives the test, set to another scene first so that reading "select" later
    // proves that the ending wrote it.
    Loading::nameLv = "KitChen";
    Handle<Object> where = Make("Stop");
    where->SetPosition({2, -1, 0});
    Handle<Object> overlay = Make("Overlay", nullptr, false);
    overlay->SetPosition({0, 0.5f, 0});
    Handle<Object> bg = Make("Background");
    Handle<Object> who = Make("Character", nullptr, false);
    who->SetPosition({8, -1, 0});
    auto* end = who->AddComponent<beraketthuc>();
    end->postarget = where, end->thanhload = overlay, end->bgCurrent = bg, end->effect = Marker("ketthucman");
    // Activated last, since the walk is timed from here and needs its target, overlay and
    // background in place.
    who->SetActive(true);

    // The character waits about 2 s: it has not moved at 1.95 s and has arrived by 2.65 s.
    For(1.95f);
    EXPECT_FLOAT_EQ(who->Position().x, 8);
    For(0.7f);
    EXPECT_NEAR(who->Position().x, 2, 1e-4) << "arrived 0.6 s after it set off";
    For(0.5f); // 3.15 s
    EXPECT_EQ(Sounds("bye@Loa2"), 0);
    For(0.1f);
    EXPECT_EQ(Sounds("bye@Loa2"), 1);
    EXPECT_EQ(Loading::nameLv, "select");
    Object* fx = world.ActiveScene()->Find("ketthucman");
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->Position().y, 0.5f, 1e-4) << "at the overlay";
    Loading::nameLv = "KitChen"; // something else names a scene meanwhile
    // The overlay is due between 7.15 s and 7.25 s, and the scene name has to be written again by
    // then, because the line above replaced it.
    For(3.9f);                   // 7.15 s
    EXPECT_FALSE(overlay->ActiveSelf());
    For(0.1f);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_FALSE(bg->ActiveSelf());
    EXPECT_EQ(Loading::nameLv, "select");
}

// ---- wiping tools

TEST_F(SharedPieces, TheClothGrowsInBecomesTouchableAndWipesOnlyWhileHeld) {
    DrawnFinal* table = Board({0, 0, 0});
    table->SetEnabled(false);
    Object* cloth = WithArea("Cloth", {3, -2, 0}, false);
    cloth->SetActive(false);
    // Starts at zero so that the growth to full size can be seen.
    cloth->SetLocalScale(0);
    cloth->AddComponent<engine::Animator>()->SetEnabled(false);
    Handle<Object> xoa = Make("Xoa", cloth, false), hint = Make("Hint", nullptr, false);
    auto* tool = cloth->AddComponent<KeoKhanLau>();
    tool->xoa = xoa, tool->hdkeo = hint;
    cloth->AddComponent<xoaban>()->ban = &table->GetObject();
    table->thing2Checks = {xoa};
    cloth->SetActive(true);

    // Fully grown at 1 s but not yet touchable; the area and the hint come on together before 1.55
    // s.
    For(1.0f);
    EXPECT_NEAR(cloth->LocalScale().x, 1, 1e-4);
    EXPECT_FALSE(tool->AreaOn());
    EXPECT_FALSE(hint->ActiveSelf());
    For(0.55f);
    EXPECT_TRUE(tool->AreaOn());
    EXPECT_TRUE(hint->ActiveSelf());
    ASSERT_EQ(toolkit::NextTouch::Ready(world).size(), 1u) << "the cloth, onto the table";

    // Pressed a little off its centre: it keeps that offset, at depth 10.
    finger.Down({3.2f, -2.1f});
    EXPECT_EQ(Sounds("g3@Loa1"), 1);
    EXPECT_TRUE(xoa->ActiveSelf());
    EXPECT_FALSE(hint) << "the hint goes at the first press";
    EXPECT_TRUE(table->Enabled());
    // The finger gripped 0.2 right of and 0.1 below the centre at (3, -2). With the finger at
    // (0.2, 0.1) the centre is therefore at (0, 0.2).
    finger.MoveTo({0.2f, 0.1f});
    EXPECT_NEAR(cloth->Position().x, 0, 1e-3);
    EXPECT_NEAR(cloth->Position().y, 0.2f, 1e-3);
    EXPECT_FLOAT_EQ(cloth->Position().z, 10);
    // Kept for the end of the test, where the count must be unchanged after a drag made without
    // the cloth.
    const int wiped = Wiped(table);
    EXPECT_GT(wiped, 0);
    finger.Up();
    EXPECT_FALSE(xoa->ActiveSelf());
    EXPECT_FALSE(table->Enabled()) << "letting go stops the wiping at once";
    EXPECT_NEAR(cloth->Position().x, 0, 1e-3) << "it stays where it is let go";

    // A finger over the table without the cloth wipes nothing.
    finger.Down({-1.5f, -1.5f});
    finger.MoveTo({-1.5f, 1.5f});
    finger.Up();
    EXPECT_EQ(Wiped(table), wiped);
}

// Once the middle of the table is clean, the cloth's hint goes to the dirt
// left elsewhere, and following it again and again wipes the table.
TEST_F(SharedPieces, TheClothsHintGoesToTheDirtLeftUntilTheTableIsClean) {
    DrawnFinal* table = Board({0, 0, 0});
    ClothOn(*table, {3, -2, 0});

    const engine::CameraView& view = engine::InputSystem::Of(world).View();
    // The hint's path is in screen points while the finger takes world points, so both ends go
    // through the camera view. Only the first and last points are used, as one straight drag.
    auto follow = [&](const toolkit::ReadyTouch& t) {
        finger.Down(view.ScreenToWorld(t.path.front()).XY());
        finger.MoveTo(view.ScreenToWorld(t.path.back()).XY());
        finger.Up();
    };
    auto ready = toolkit::NextTouch::Ready(world);
    ASSERT_EQ(ready.size(), 1u);
    follow(ready[0]);
    ASSERT_LT(table->eraseTex->GetPixel(20, 20).a, 255) << "the first drag wipes the middle";

    ready = toolkit::NextTouch::Ready(world);
    ASSERT_EQ(ready.size(), 1u);
    const Vec3 end = view.ScreenToWorld(ready[0].path.back());
    // Turns the world point into the board's texture coordinates, so the pixels around it can be
    // read directly.
    const Vec3 stroke = table->StrokePoint(end);
    bool onDirt = false; // within a pixel: the screen's round trip may move it by one
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) onDirt = onDirt || table->eraseTex->GetPixel(int(stroke.x) + dx, int(stroke.y) + dy).a == 255;
    EXPECT_TRUE(onDirt) << "the drag ends on dirt, at " << stroke.x << "," << stroke.y;

    // Starts at 1 for the drag already made. The cap of 200 ends the loop if the hint stops making
    // progress, and the check after it then fails.
    int drags = 1;
    for (; drags < 200 && !table->checkClear1; ++drags) {
        ready = toolkit::NextTouch::Ready(world);
        ASSERT_EQ(ready.size(), 1u);
        follow(ready[0]);
    }
    EXPECT_TRUE(table->checkClear1) << "the table gets clean by following the hint";
    EXPECT_TRUE(toolkit::NextTouch::Ready(world).empty()) << "a clean table marks nothing";
}

// Gripping the cloth again somewhere else than where it was let go starts a
// new stroke: nothing is wiped on the way between the two places.
TEST_F(SharedPieces, ReGrippingTheClothDrawsNoStreak) {
    DrawnFinal* table = Board({0, 0, 0});
    Object* cloth = ClothOn(*table, {-1.5f, -1.5f, 0});
    // Held without moving, the cloth leaves a single spot, whose size is the measure for the check
    // at the end.
    finger.Down({-1.5f, -1.5f});
    Frames(2);
    finger.Up();
    const int spot = Wiped(table);
    ASSERT_GT(spot, 0);

    cloth->SetPosition({1.5f, 1.5f, 0}); // carried away by the scene
    Frames(1);
    finger.Down({1.5f, 1.5f});
    Frames(2);
    finger.Up();
    // Two separate spots come to about twice the first one. The limit of three leaves room for
    // pixel rounding but not for a stroke across the board.
    EXPECT_LT(Wiped(table), 3 * spot);
    EXPECT_EQ(table->eraseTex->GetPixel(20, 20).a, 255) << "the middle of the way is untouched";
}

// A floor board switched on for good changes only under the held mop.
TEST_F(SharedPieces, TheMopsFloorWipesOnlyUnderTheHeldMop) {
    for (bool variant : {false, true}) {
        SCOPED_TRACE(variant ? "ChoiLauNhaCS" : "Keochoilaunha");
        DrawnFinal* floor = Board({0, 0, 0});
        // The variant's floor is on from the start, while the plain mop has to switch its floor on
        // during its intro; both must read enabled once the mop is touchable.
        floor->SetEnabled(variant);
        Object* mop = WithArea("Mop", {3, 3, 0}, false);
        mop->SetActive(false);
        mop->AddComponent<engine::Animator>()->SetEnabled(false);
        Handle<Object> part = Make("Wet", mop, false);
        // Both mops share this base, so the checks after the setup are written once. One of the
        // two branches below always sets it.
        WipingTool* tool;
        if (variant) {
            auto* m = mop->AddComponent<ChoiLauNhaCS>();
            m->vatxoa = part, m->sanBan = &floor->GetObject();
            tool = m;
        } else {
            auto* m = mop->AddComponent<Keochoilaunha>();
            m->xoa = part, m->sanBan = &floor->GetObject();
            tool = m;
        }
        mop->SetActive(true);
        // The variant opens its area later, by 2.05 s instead of 1.55 s.
        For(variant ? 2.05f : 1.55f);
        ASSERT_TRUE(tool->AreaOn());
        EXPECT_TRUE(floor->Enabled());
        // The plain mop was placed at y = 3, so this shows that its intro moved it into position.
        if (!variant) EXPECT_NEAR(mop->Position().y, -0.83f, 1e-4);
        EXPECT_EQ(mop->GetComponent<engine::Animator>()->Enabled(), variant) << "the variant wiggles while it waits";

        finger.Down({-1.5f, 1.5f}); // the floor, away from the mop
        finger.MoveTo({-1.5f, -1.5f});
        finger.Up();
        EXPECT_EQ(Wiped(floor), 0) << "a finger on the floor alone wipes nothing";

        // Read now and not taken from the setup, because the intro may have moved the mop.
        const Vec3 at = mop->Position();
        finger.Down(at.XY());
        EXPECT_TRUE(part->ActiveSelf());
        EXPECT_EQ(Sounds(variant ? "g1@Loa1" : "g3@Loa1"), 1);
        finger.MoveTo({0, 0});
        EXPECT_GT(Wiped(floor), 0);
        finger.Up();
        EXPECT_FALSE(part->ActiveSelf());
        // Both go before the next pass, or the old floor and mop would still lie under the finger.
        world.Destroy(mop), world.Destroy(&floor->GetObject());
        sounds.Clear();
        Frames(1);
    }
}

// ---- the step pieces

// A tool locked while it glides home stays out of play.
TEST_F(SharedPieces, ALockedToolStaysLockedThroughAPendingReturn) {
    // The smallest tool that returns home: letting go starts a 0.3 s glide to the origin, whatever
    // it was dropped on.
    struct Homing : ChoresTool {
        void Released(bool) override { GlideHome({0, 0, 0}, 0.3f, engine::Ease::Linear); }
    };
    for (bool lockDuringGlide : {false, true}) {
        SCOPED_TRACE(lockDuringGlide ? "locked" : "free");
        Object* o = WithArea("Tool", {0, 0, 0});
        auto* tool = o->AddComponent<Homing>();
        finger.Down({0, 0});
        finger.MoveTo({2, 0});
        finger.Up();
        EXPECT_FALSE(tool->AreaOn()) << "no touch while it glides";
        EXPECT_FALSE(tool->ReadyForTouch());
        // Locks in the middle of the glide. The arrival normally opens the area again, and it must
        // not do so for a locked tool.
        if (lockDuringGlide) tool->Lock();
        For(0.35f);
        EXPECT_NEAR(o->Position().x, 0, 1e-4);
        EXPECT_EQ(tool->AreaOn(), !lockDuringGlide);
        if (lockDuringGlide) {
            // Unlocking alone has to bring the tool back, since the glide is over and will not
            // open the area later.
            tool->Unlock();
            EXPECT_TRUE(tool->ReadyForTouch());
        }
        world.Destroy(o);
        Frames(1);
    }
}

TEST_F(SharedPieces, CountsAndMetersHandOverOnceOnTheExactStep) {
    int count = 0, handOvers = 0, at = 0;
    // Goes on four steps past the limit of 8, so a hand-over that repeated above the limit would
    // be counted.
    for (int i = 1; i <= 12; ++i)
        if (chores::CountUp(count, 8)) ++handOvers, at = i;
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(at, 8);

    struct Row {
        float start, step, limit;
        int steps; // on which step it hands over
    };
    // 133 steps of 0.0075 reach 0.9975 and the 134th crosses 1; the falling row mirrors this. 12
    // steps of 0.25 land exactly on 3, so reaching the limit is enough. The last row starts at its
    // limit and must stay silent.
    const Row rows[] = {{0, 0.0075f, 1, 134}, {1, -0.0075f, 0, 134}, {0, 0.25f, 3, 12}, {0.5f, 0.1f, 0.5f, 0}};
    for (const Row& r : rows) {
        float v = r.start;
        int fired = 0, on = 0;
        for (int i = 1; i <= 200; ++i)
            if (chores::AlphaStep(v, r.step, r.limit)) ++fired, on = i;
        SCOPED_TRACE(r.limit);
        EXPECT_EQ(fired, r.steps ? 1 : 0) << "a value already at the limit never hands over";
        if (r.steps) EXPECT_EQ(on, r.steps);
    }
}

TEST_F(SharedPieces, APressOnceButtonTakesOnePressAfterItIsArmed) {
    struct Counted : ChoresPressOnce {
        int presses = 0;
        void Pressed() override { ++presses; }
    };
    Object* o = WithArea("Tap", {0, 0, 0});
    auto* tap = o->AddComponent<Counted>();
    // The area is on here, so arming is what decides whether a press counts, not the area.
    finger.Tap({0, 0});
    EXPECT_EQ(tap->presses, 0) << "not armed yet";
    EXPECT_FALSE(tap->ReadyForTouch());
    tap->Arm();
    finger.Tap({0, 0});
    chores::SetAreas(o, true); // even with its area back on
    finger.Tap({0, 0});
    EXPECT_EQ(tap->presses, 1);
}

TEST_F(SharedPieces, TheIntroShowsTheHintAndOpensTheAreaAfterItsDelay) {
    Object* o = WithArea("Bowl", {0, 0, 0}, false);
    o->SetActive(false);
    Handle<Object> hint = Make("Hint", nullptr, false);
    // Added while the object is inactive, so the delay and hint are set before activation starts
    // the intro.
    auto* intro = o->AddComponent<ChoresIntro>();
    intro->delay = 1.5f, intro->hd = hint;
    int ready = 0;
    intro->onReady.Add([&] { ++ready; });
    o->SetActive(true);
    For(1.45f);
    EXPECT_FALSE(chores::AreasOn(*o));
    EXPECT_FALSE(hint->ActiveSelf());
    // Hidden and shown at 1.45 s; an intro that began again would not open the area before 2.95 s,
    // but the next check comes at 1.55 s.
    o->SetActive(false); // shown again meanwhile: still one intro
    o->SetActive(true);
    For(0.1f);
    EXPECT_TRUE(chores::AreasOn(*o));
    EXPECT_TRUE(hint->ActiveSelf());
    // Ends at 3.15 s, past the time when a second intro would have reported ready.
    For(1.6f);
    EXPECT_EQ(ready, 1);
}

} // namespace

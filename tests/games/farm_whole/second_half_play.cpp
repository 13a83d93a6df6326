/*
 * Drives the pests, harvest and shop stages through injected pointer input, stepping the world and
 * polling game state between gestures. Each stage method waits with a time limit for the next
 * thing to become touchable, acts on it, and returns a failure naming what never happened, so a
 * stuck game ends the test instead of hanging it. The stages build on each other: pests, then
 * harvest, then shop. The harvest and sales tallies come from what was tapped, so a test can
 * compare them with the game's own totals.
 */
#include "tests/games/farm_whole/second_half_play.h"

#include "games/farm/item_drag.h"
#include "games/farm/pests/bu_nhin.h"
#include "games/farm/pests/child_take.h"
#include "games/farm/pests/pest.h"
#include "games/farm/pests/pest_container.h"
#include "games/farm/pests/pest_tool.h"
#include "games/farm/store/gio_hang.h"
#include "games/farm/store/guest.h"
#include "games/farm/store/item_buy.h"
#include "platform/physics/contact_area.h"
#include "platform/prefs/prefs.h"

namespace farmtest {

using com::wrenlet::mirel::farm::Guest;

namespace {
::testing::AssertionResult Fail(const std::string& why) { return ::testing::AssertionFailure() << why; }
bool Usable(PestTool& tool) { return tool.itemDrag->IsActiveAndEnabled() && tool.dragCollder->IsLive() && !tool.itemDrag->isBack; }
} // namespace

SecondHalfPlay::SecondHalfPlay() {
    // Keeps one test's saved farm out of the next test and off the disk.
    engine::UsePrefsInMemory();
    // This counter is static, so it would otherwise carry over between tests in the same process.
    Guest::NumberShowHand = 0;
}

void SecondHalfPlay::MoveFinger(Vec2 to, float seconds) {
    const Vec2 from = Input().PointerWorld().XY();
    // One move per frame, and at least two, so even a very short drag passes through a midpoint.
    const int steps = std::max(2, int(seconds / kFrame));
    for (int i = 1; i <= steps; ++i) {
        Input().InjectPointerMoveAt(from + (to - from) * (float(i) / steps));
        world.Step(kFrame);
    }
    Frames(3);
}

// Carries pests to the container one trip at a time until closing() holds. A pest that slips off
// is simply picked again in a later round.
template <class P>
::testing::AssertionResult SecondHalfPlay::CatchAll(PestTool& tool, engine::Component& container,
                                                    std::vector<engine::Handle<P>>& swarm, const std::function<bool()>& closing) {
    // The tip takes the pest but the finger holds the tool's origin, so targets are shifted back
    // by this offset: with the tip at (0, 1) and a pest at (3, 2), the finger goes to (3, 1).
    const Vec2 tip = tool.childTake->GetObject().LocalPosition().XY();
    for (int round = 0; round < 40 && !closing(); ++round) {
        if (!RunUntil([&] { return Usable(tool); }, 10)) return Fail(tool.GetObject().Name() + " never came");
        P* next = nullptr;
        // A pest counts as caught once it is parented to the container; emptied handles are
        // skipped.
        for (auto& pest : swarm)
            if (pest && pest->GetObject().Parent() != &container.GetObject()) next = pest.Get();
        if (!next) break;
        Input().InjectPointerDownAt(tool.GetObject().Position().XY());
        world.Step(kFrame);
        MoveFinger(next->GetObject().Position().XY() - tip);
        MoveFinger(container.GetObject().Position().XY() - tip);
        Release();
        Run(0.4f);
    }
    // With all pests caught, the stage may still need a moment to close.
    return RunUntil(closing, 2) ? ::testing::AssertionSuccess() : Fail("not every pest was caught");
}

::testing::AssertionResult SecondHalfPlay::PlayPests(PestStages& s, const std::function<void(int)>& onStage) {
    if (!RunUntil([&] { return !s.swarmSaus.empty(); }, 60)) return Fail("no caterpillars came");
    if (auto r = CatchAll(*s.nhipBatSau, *s.binhSau, s.swarmSaus, [&] { return s.StageState(11) == 2; }); !r) return r;
    if (!RunUntil([&] { return !s.swarmBuoms.empty(); }, 15)) return Fail("no butterflies came");
    // The callback must see the net ready; without one, CatchAll does this wait itself.
    if (onStage) {
        if (!RunUntil([&] { return Usable(*s.votBat); }, 10)) return Fail("the net never came");
        onStage(12);
    }
    if (auto r = CatchAll(*s.votBat, *s.longBuom, s.swarmBuoms, [&] { return s.StageState(12) == 2; }); !r) return r;
    auto* straw = s.buNhinDuoiChim.Get();
    if (!RunUntil([&] { return straw->itemDrag->IsActiveAndEnabled() && straw->colliderActived->IsLive(); }, 20))
        return Fail("the scarecrow never became draggable");
    if (onStage) onStage(13);
    Hold(*straw->itemDrag, straw->target->Position().XY());
    Release();
    return s.StageState(13) == 2 ? ::testing::AssertionSuccess() : Fail("the scarecrow did not take its spot");
}

::testing::AssertionResult SecondHalfPlay::PlayHarvest(FarmParts& p, HarvestStage& harvest, std::map<int, int>& harvested) {
    if (!RunUntil([&] { return harvest.Opened(); }, 25)) return Fail("the harvest never opened");
    for (auto& plot : p.plots) {
        if (!RunUntil([&] { return plot.harvest->activedCollider2D->IsLive(); }, 30))
            return Fail(plot.plot->GetObject().Name() + " never ripened");
        // Allows eleven taps before giving up.
        for (int taps = 0; !plot.harvest->IsDone(); ++taps) {
            if (taps > 10) return Fail(plot.plot->GetObject().Name() + " was never picked");
            Tap(*plot.harvest);
        }
        // Adds up because plots can share a produce index: two plots with maxStack 2 give 3 + 3 =
        // 6.
        harvested[plot.plot->GetIndex()] += plot.harvest->maxStack + 1; // the pieces it sent
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SecondHalfPlay::PlayShop(OpenStore& button, StoreManager& shop, int customers, Sales& sales,
                                                    const std::function<void(const char*)>& onMoment) {
    if (!RunUntil([&] { return button.GetObject().ActiveInHierarchy(); }, 25)) return Fail("the shop button never showed");
    Run(0.5f);
    Tap(button);
    if (!RunUntil([&] { return shop.gioHang->colliderActived->IsLive(); }, 20)) return Fail("the cart never came");
    if (onMoment) onMoment("cart");
    Tap(*shop.gioHang);
    if (onMoment) {
        Run(1.2f);
        onMoment("shelves");
    }
    if (!RunUntil([&] { return shop.call; }, 10)) return Fail("customers were never called");
    bool shown = false;
    // The target counts customers already in sales, so pass a fresh Sales for a fresh count.
    for (int round = 0; sales.customers < customers && round < 3 * customers; ++round) {
        Guest* g = nullptr;
        const bool came = RunUntil([&] {
            for (auto& place : shop.guestStack)
                if (place.guest && !place.guest->Paying() && place.guest->colliderActived->IsLive()) g = place.guest.Get();
            return g != nullptr;
        }, 15);
        if (!came) return Fail("no customer came to be served");
        if (onMoment && !shown) {
            shown = true;
            Run(0.6f);
            onMoment("customers");
        }
        // The guest may be destroyed while leaving, so the handle is watched and the order is read
        // before the tap.
        engine::Handle<Guest> guest(g);
        const int n = g->GetItemBuy() ? g->GetItemBuy()->Sll() : 0;
        const int index = g->IndexSeed();
        Tap(*g);
        if (!RunUntil([&] { return !guest || guest->Leaving(); }, 10)) return Fail("a customer never left");
        sales.coins += n * shop.PriceOf(index);
        sales.sold[index] += n;
        sales.customers += 1;
    }
    Run(0.5f);
    return ::testing::AssertionSuccess();
}

} // namespace farmtest

/*
 * Loads the farm scene for the tests and plays it with a simulated finger, from single taps and
 * drags up to whole stages. Build prepares the scene before its first frame and gathers its
 * objects into a FarmParts, which the tests and PlayStage then work on. Time moves only when a
 * helper steps the world, so the gestures are paired with waits: an item is first awaited with
 * WaitReady, then dragged. PlayStage strings these steps together for one stage and reports the
 * first wait that runs out. Sounds and farm trace lines are recorded along the way for the tests
 * to count.
 */
#include "tests/games/farm/farm_fixture.h"

#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "shell/con_troller_sound.h"
#include "tests/support/finger.h"
#include "tests/support/world_frames.h"

namespace farmtest {

FarmTest::FarmTest() {
    world.CreateScene("FarmScene");
    // A fixed seed makes the random draws the same in every run, so a failure can be repeated.
    engine::Rng().Seed(7);
    // The sink holds on to this fixture through its capture, so the destructor has to remove it;
    // otherwise a later trace would write into a destroyed object. Traces of other kinds are
    // dropped here.
    traceSink = engine::AddTraceSink([this](std::string_view kind, std::string_view text) {
        if (kind == "farm") farmTrace.emplace_back(text);
    });
}

FarmTest::~FarmTest() { engine::RemoveTraceSink(traceSink); }

// Returns before a frame has run, so a test can still change the parts it gets. The order matters:
// the plots are cut down before PartsOf collects them, so the result lists only plots that stay in
// play. If the scene or its controller is missing, the test is marked failed and the parts come
// back empty.
FarmParts FarmTest::Build(int plotCount, int firstStage) {
    scene = std::make_unique<testsupport::LabelScenes>(world, "farm");
    const bool loaded = scene->Load("FarmScene");
    EXPECT_TRUE(loaded) << scene->Problems();
    EXPECT_EQ(scene->Problems(), "");
    FarmManager* farm = FarmManager::Instance();
    if (!loaded || !farm) {
        ADD_FAILURE() << "FarmScene has no farm controller";
        return {};
    }
    // The chain starts at firstStage on the farm's first frame (the next one).
    farm->firstStage = firstStage;
    // Fewer plots than the scene's: the others leave the farm before it starts.
    while (int(farm->odatList.size()) > plotCount) {
        // A plot is switched off before it is dropped from the list, or it would stay visible and
        // active with no farm to lead it. Plots go from the end, so a plotCount of 1 keeps the
        // first.
        if (farm->odatList.back()) farm->odatList.back()->GetObject().SetActive(false);
        farm->odatList.pop_back();
    }
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) soundLog.NameByIndex(*sound);
    FarmParts p = PartsOf(*farm);
    // A farm that begins further on has what the stages before set up: the
    // scarecrow and the pump stand on their spots.
    auto standing = [](engine::Component* spot, engine::Object* standing) {
        if (!spot || !standing) return;
        spot->GetObject().SetActive(true);
        standing->SetActive(true);
        if (auto* box = spot->GetObject().GetComponent<engine::BoxArea>()) box->SetEnabled(false);
    };
    // The test is "greater than" because the stage that places an item must still find it
    // unplaced: starting at 3 sets up the scarecrow only, starting at 4 the pump as well.
    if (firstStage > 2 && p.scarecrowSpot) standing(p.scarecrowSpot, p.scarecrowSpot->rootStraw.Get());
    if (firstStage > 3 && p.pumpSpot) standing(p.pumpSpot, p.pumpSpot->root.Get());
    return p;
}

// Copies the farm's handles into plain pointers. They own nothing, are null where the scene lacks
// a part, and do not notice when an object is destroyed later.
FarmParts FarmTest::PartsOf(FarmManager& farm) {
    FarmParts p;
    p.farm = &farm;
    p.guide = farm.mainController.Get();
    p.bin = farm.thungRac.Get();
    if (p.bin)
        for (auto& piece : p.bin->racList)
            if (piece) p.rubbish.push_back(piece->GetComponent<DirtyItem>());
    p.scarecrowSpot = farm.buNhinTarget.Get();
    p.scarecrow = farm.buNhin.Get();
    p.pumpSpot = farm.bomTarget.Get();
    p.pump = farm.mayBom.Get();
    p.rake = farm.bocCao.Get();
    p.soil = farm.caoDatGroup ? farm.caoDatGroup->GetComponent<CaoDat>() : nullptr;
    p.spade = farm.xengDao.Get();
    p.coverSpade = farm.xengNap.Get();
    p.can = farm.binhTuoi.Get();
    p.sun = farm.matTroi.Get();
    p.bag = farm.tuiPhan.Get();
    p.seedBar = farm.gieoHatBar.Get();
    if (p.seedBar) p.packets = p.seedBar->GetComponentsInChildren<HatGiongItemUI>(true);
    for (auto& plot : farm.odatList) {
        // Empty entries are skipped, so an index into p.plots can differ from the plot's index in
        // odatList.
        if (!plot) continue;
        PlotParts pp;
        pp.plot = plot.Get();
        pp.dig = plot->daoHo.Get();
        pp.sow = plot->gieoHat.Get();
        pp.cover = plot->napDat.Get();
        pp.water = plot->tuoiNuoc.Get();
        pp.sun = plot->chieuNang.Get();
        pp.feed = plot->bonPhan.Get();
        pp.harvest = plot->thuHoach.Get();
        if (pp.dig) pp.hole = pp.dig->spriteRenderer.Get();
        if (pp.sow) pp.seedInGround = pp.sow->hatgiongRender.Get();
        if (pp.cover) pp.mound = pp.cover->napdatSprite.Get();
        if (pp.water) pp.wetSoil = pp.water->sprite.Get();
        p.plots.push_back(pp);
    }
    p.effects = EffectHelper::Instance();
    return p;
}

void FarmTest::Frames(int n) { testsupport::StepFrames(world, n); }

void FarmTest::Run(float seconds) { testsupport::StepFor(world, seconds); }

bool FarmTest::RunUntil(const std::function<bool()>& cond, float timeout) {
    return testsupport::StepUntil(world, cond, timeout);
}

int FarmTest::Count(const std::string& sound) const { return soundLog.Count(sound); }

void FarmTest::Tap(Vec2 at) { testsupport::Finger(world).Tap(at); }

// An item can be taken when it is enabled, its contact area is live and it is not marked isBack.
// An item without a contact area is never ready, so a wait for it runs into its timeout.
bool FarmTest::Ready(ItemDrag& item) {
    auto* area = item.GetObject().GetComponent<engine::ContactArea>();
    return item.IsActiveAndEnabled() && area && area->IsLive() && !item.isBack;
}

bool FarmTest::WaitReady(ItemDrag& item, float timeout) {
    return RunUntil([&] { return Ready(item); }, timeout);
}

// Presses where the item is now, so call WaitReady first if it may still be moving. The finger
// stays down on return although the Finger object is gone: the press belongs to the world's input,
// and Release lifts it through a new Finger.
void FarmTest::Hold(ItemDrag& item, Vec2 to, float seconds) {
    testsupport::Finger finger(world);
    finger.Down(item.GetObject().Position().XY());
    finger.MoveTo(to, seconds);
}

void FarmTest::Release() { testsupport::Finger(world).Up(); }

void FarmTest::Drag(ItemDrag& item, Vec2 to, float seconds) {
    Hold(item, to, seconds);
    Release();
}

void FarmTest::Sow(HatGiongItemUI& packet, Vec2 to, float seconds) {
    testsupport::Finger(world).Drag(packet.GetObject().Position().XY(), to, seconds);
}

} // namespace farmtest

namespace farmtest {

namespace {
::testing::AssertionResult Fail(const std::string& why) { return ::testing::AssertionFailure() << why; }
} // namespace

::testing::AssertionResult FarmTest::UseOnEveryPlot(FarmParts& p, ItemDrag& tool, int stage) {
    for (auto& plot : p.plots) {
        // Waits again before every plot, as the tool has to come back from the last one before it
        // can be taken.
        if (!WaitReady(tool)) return Fail(tool.GetObject().Name() + " never became ready");
        // onReady runs once for the stage, at the first plot, when the tool is ready but unused.
        // Passing stage 0 leaves it out, for a caller that has already made the call.
        if (&plot == &p.plots.front() && stage && onReady) onReady(stage);
        Drag(tool, plot.Center());
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FarmTest::PlayStage(FarmParts& p, int stage) {
    auto areaLive = [](engine::Object& o) {
        auto* a = o.GetComponent<engine::ContactArea>();
        return a && a->IsLive();
    };
    // Each case returns right after its last gesture, not when the stage has closed, so a caller
    // that needs the close has to wait for it. Success means that no wait ran out, not that the
    // farm accepted the moves.
    switch (stage) {
    case 1: {
        if (!RunUntil([&] { return areaLive(p.bin->GetObject()); })) return Fail("the bin never became tappable");
        if (onReady) onReady(stage);
        Tap(*p.bin);
        for (DirtyItem* piece : p.rubbish) {
            if (!WaitReady(DragOf(*piece))) return Fail(piece->GetObject().Name() + " never became draggable");
            Drag(DragOf(*piece), p.bin->boxPutin->GetObject().Position().XY());
        }
        // Both conditions are needed: a full bin whose area is not yet live would miss the closing
        // tap.
        if (!RunUntil([&] { return p.bin->hasPickUpAll && areaLive(p.bin->GetObject()); })) return Fail("the bin never filled");
        Tap(*p.bin);
        return ::testing::AssertionSuccess();
    }
    case 2:
    case 3: {
        // The scarecrow and the pump are the same kind of item, so both stages share one path and
        // differ only in the item and its spot.
        BuNhinItem* item = stage == 2 ? p.scarecrow : p.pump;
        engine::Object& spot = stage == 2 ? p.scarecrowSpot->GetObject() : p.pumpSpot->GetObject();
        if (!WaitReady(DragOf(*item))) return Fail(item->GetObject().Name() + " never became draggable");
        if (onReady) onReady(stage);
        Hold(DragOf(*item), spot.Position().XY());
        Release();
        return ::testing::AssertionSuccess();
    }
    case 4:
        if (!WaitReady(DragOf(*p.rake))) return Fail("the rake never became draggable");
        if (onReady) onReady(stage);
        Drag(DragOf(*p.rake), p.soil->GetObject().Position().XY());
        return ::testing::AssertionSuccess();
    case 5: return UseOnEveryPlot(p, DragOf(*p.spade), stage);
    case 6:
        for (size_t i = 0; i < p.plots.size(); ++i) {
            PlotParts& plot = p.plots[i];
            engine::Object& bubble = plot.sow->textBox->GetObject();
            if (!RunUntil([&] { return bubble.ActiveInHierarchy(); })) return Fail("a sowing bubble never showed");
            if (i == 0 && onReady) {
                Run(0.7f); // the bubbles grow in
                onReady(stage);
            }
            Tap(*plot.sow->textBox);
            // Tapping the bubble brings in the seed bar. Sow reads the packet's position once, at
            // the press, so the bar must have come to rest or the finger would land beside the
            // packet.
            if (!RunUntil([&] { return !p.farm->isLock; })) return Fail("the seed bar never stopped sliding");
            // Packets are used in turn and start over when there are more plots than packets: with
            // three packets, plot 3 gets packet 0 again.
            Sow(*p.packets[i % p.packets.size()], plot.Center());
        }
        return ::testing::AssertionSuccess();
    case 7: return UseOnEveryPlot(p, DragOf(*p.coverSpade), stage);
    case 8: {
        ItemDrag& can = DragOf(*p.can);
        if (!WaitReady(can)) return Fail("the can never became draggable");
        if (onReady) onReady(stage);
        // The can goes to the pump before it goes to the plots. Only then are the watering bubbles
        // awaited, all of them before the first plot is watered.
        Hold(can, p.pumpSpot->GetObject().Position().XY());
        Release();
        for (auto& plot : p.plots) {
            engine::Object& bubble = plot.water->textBox->GetObject();
            if (!RunUntil([&] { return bubble.ActiveInHierarchy(); })) return Fail("a watering bubble never showed");
        }
        // Stage 0 keeps onReady from running a second time, as it was called above, before the can
        // went to the pump.
        return UseOnEveryPlot(p, can, 0);
    }
    case 9: return UseOnEveryPlot(p, DragOf(*p.sun), stage);
    case 10: return UseOnEveryPlot(p, DragOf(*p.bag), stage);
    default: return Fail("no such stage to play");
    }
}

} // namespace farmtest

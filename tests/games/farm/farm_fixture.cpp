#include "tests/games/farm/farm_fixture.h"

#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/template_tree.h"
#include "platform/core/trace.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/world_frames.h"
#include "tests/games/farm_support/scene_parts.h"

namespace farmtest {

namespace {

using farmsupport::Make;
using farmsupport::Area;

engine::SpriteRenderer* Picture(Object* o, const std::string& glyph, float alpha = 1, int order = 0) {
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->sprite = engine::Sprite::Emoji(glyph);
    s->color.a = alpha;
    s->sortingOrder = order;
    return s;
}

ItemDrag* Draggable(Object* o, bool on, MouseUpType type = MouseUpType::Back) {
    auto* d = o->AddComponent<ItemDrag>();
    d->mouseUpType = type;
    d->SetEnabled(on);
    return d;
}

// A skeleton whose animations only last (poses do not matter here).
engine::SkeletonDataRef SkeletonWith(const std::vector<std::pair<std::string, float>>& animations, const std::string& glyph) {
    std::string text = R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": ")" + glyph +
                       R"("}], "animations": {)";
    for (size_t i = 0; i < animations.size(); ++i)
        text += (i ? ", \"" : "\"") + animations[i].first + "\": {\"duration\": " + std::to_string(animations[i].second) + "}";
    text += "}}";
    engine::AnimProblems problems;
    auto data = engine::SkeletonData::ReadText(text, problems);
    EXPECT_TRUE(problems.Empty()) << text;
    return data;
}

// A state machine with one bool and one state.
engine::ControllerRef ControllerWith(const std::string& parameter) {
    const std::string text = R"({"parameters": [{"name": ")" + parameter +
                             R"(", "type": "bool"}], "defaultState": "Idle", "states": [{"name": "Idle", "clip": {"duration": 1}}]})";
    engine::AnimProblems problems;
    auto data = engine::AnimatorController::ReadText(text, problems);
    EXPECT_TRUE(problems.Empty()) << text;
    return data;
}

// A dormant object with a picture, for templates.
std::unique_ptr<Object> Dormant(const std::string& name, const std::string& glyph) {
    auto o = std::make_unique<Object>(name);
    auto s = std::make_unique<engine::SpriteRenderer>();
    s->sprite = engine::Sprite::Emoji(glyph);
    o->AddComponent(std::move(s));
    return o;
}

engine::TemplateRef TreeTemplate(const std::string& name, const std::string& fruit) {
    auto root = std::make_unique<Object>(name);
    auto skeleton = std::make_unique<Object>("Skeleton");
    skeleton->SetActive(false);
    auto bones = std::make_unique<engine::Skeleton>();
    std::vector<std::pair<std::string, float>> animations;
    for (const char* n : {"lv1_start", "lv1_idle", "lv2_start", "lv2_idle", "lv3_start", "lv3_idle", "lv4_start", "lv4_idle", "thuhoach"})
        animations.emplace_back(n, std::string(n).ends_with("_start") ? 0.5f : 1.0f);
    bones->skeletonData = SkeletonWith(animations, fruit);
    Object* skeletonRaw = skeleton.get();
    skeleton->AddComponent(std::move(bones));
    auto tree = std::make_unique<Tree>();
    tree->skeleton = skeletonRaw;
    root->AddComponent(std::move(tree));
    engine::AdoptDormantChild(*root, std::move(skeleton));
    return std::make_shared<engine::Template>(name, std::move(root));
}

engine::TemplateRef SeedTemplate() {
    auto root = std::make_unique<Object>("Seed");
    auto drag = std::make_unique<UIItemDrag>();
    root->AddComponent(std::move(drag));
    auto box = std::make_unique<engine::BoxArea>();
    box->size = {0.8f, 0.8f};
    root->AddComponent(std::move(box));
    engine::AdoptDormantChild(*root, Dormant("Icon", ""));
    return std::make_shared<engine::Template>("Seed", std::move(root));
}

engine::TemplateRef Simple(const std::string& name, const std::string& glyph) {
    auto root = Dormant(name, glyph);
    if (name == "Puff") engine::AdoptDormantChild(*root, Dormant("Inside", ""));
    return std::make_shared<engine::Template>(name, std::move(root));
}

template <class Step>
Step* StepObject(engine::World& w, Object* plot, const std::string& name, engine::BoxArea*& area) {
    Object* o = Make(w, name, plot, {0, 0});
    area = Area(o, {2.2f, 1.6f}, false);
    return o->AddComponent<Step>();
}

TextBox* Bubble(engine::World& w, Object* parent) {
    Object* b = Make(w, "Bubble", parent, {0, 1.7f}, false);
    Area(b, {1.2f, 1.2f}, true);
    Make(w, "Body", b, {0, 0});
    return b->AddComponent<TextBox>();
}

} // namespace

FarmTest::FarmTest() {
    world.CreateScene("FarmScene");
    engine::Rng().Seed(7);
    traceSink = engine::AddTraceSink([this](std::string_view kind, std::string_view text) {
        if (kind == "farm") farmTrace.emplace_back(text);
    });
}

FarmTest::~FarmTest() { engine::RemoveTraceSink(traceSink); }

FarmParts FarmTest::Build(int plotCount, int firstStage) {
    FarmParts p;
    world.BeginConstruction();

    Object* effects = Make(world, "Effects", nullptr, {0, 0});
    p.effects = effects->AddComponent<EffectHelper>();
    p.effects->_pickItemPB = Simple("Sparkle", "✨");
    p.effects->_TraiTimPB = Simple("Hearts", "💖");

    Object* farmObj = Make(world, "Farm", nullptr, {0, 0});
    p.farm = farmObj->AddComponent<FarmManager>();
    p.farm->firstStage = firstStage;

    // guide
    Object* guide = Make(world, "Guide", nullptr, {-11, -1.5f});
    p.guide = guide->AddComponent<MainController>();
    p.guide->moveFrom = {-11, -1.5f, 0};
    p.guide->moveTo = {-6.5f, -1.5f, 0};
    Object* guideSkeleton = Make(world, "Skeleton", guide, {0, 0});
    guideSkeleton->AddComponent<engine::Skeleton>()->skeletonData = SkeletonWith({{"idle", 1}, {"idle2", 1}}, "🧑‍🌾");
    p.guide->skeletonAnimation = guideSkeleton;
    p.farm->mainController = p.guide;

    // rubbish bin and rubbish
    Object* bin = Make(world, "Bin", farmObj, {-10, 0.8f}, false);
    Picture(bin, "🗑️", 1, 2);
    Area(bin, {1.6f, 1.8f}, false);
    p.bin = bin->AddComponent<ThungRac>();
    p.bin->moveFrom = {-10, 0.8f, 0};
    p.bin->moveTo = {-5.5f, 0.8f, 0};
    p.bin->effectPB = Simple("Puff", "💨");
    Object* lid = Make(world, "Lid", bin, {0, 0.9f});
    lid->AddComponent<engine::Animator>()->controllerData = ControllerWith("Open");
    p.bin->animator = lid;
    p.bin->handEffect = Make(world, "TapHand", bin, {0.6f, -0.6f}, false);
    p.bin->handEffectPutin = Make(world, "DropHand", bin, {0, 1.6f}, false);
    Object* putIn = Make(world, "PutIn", bin, {0, 0.4f});
    p.bin->boxPutin = Area(putIn, {1.8f, 1.6f}, false);
    for (int i = 0; i < 3; ++i) p.bin->racInList.push_back(Make(world, "Fill" + std::to_string(i), bin, {0, 0.2f * i}, false));
    for (int i = 0; i < 7; ++i) p.bin->hands.push_back(Make(world, "Hint" + std::to_string(i), bin, {0, 1.6f}, false));
    p.farm->thungRac = p.bin;

    Object* rubbish = Make(world, "Rubbish", farmObj, {0, 0}, false);
    const Vec2 spots[] = {{-2, 0.5f}, {0, -0.8f}, {2, 1.5f}, {3.5f, -0.5f}, {5.5f, 1}, {1, 2.5f}};
    for (int i = 0; i < 6; ++i) {
        Object* piece = Make(world, "Piece" + std::to_string(i), rubbish, spots[i]);
        Picture(piece, "🥫", 1, 3);
        Area(piece, {1, 1}, true); // pressable from the start; it can be taken once the bin is open
        Draggable(piece, false);
        p.rubbish.push_back(piece->AddComponent<DirtyItem>());
        p.bin->racList.push_back(piece);
    }
    p.farm->racGroup = rubbish;

    // scarecrow and its spot
    Object* strawSpot = Make(world, "ScarecrowSpot", farmObj, {5.5f, 0.8f});
    Area(strawSpot, {1.6f, 1.6f}, false);
    p.scarecrowSpot = strawSpot->AddComponent<StrawTarget>();
    p.scarecrowSpot->rootStraw = Make(world, "Standing", strawSpot, {0, 0}, false);
    p.farm->buNhinTarget = p.scarecrowSpot;
    Object* straw = Make(world, "Scarecrow", farmObj, {1, 7}, false);
    Picture(straw, "🎃", 1, 4);
    Area(straw, {1.2f, 1.6f}, false);
    Draggable(straw, false);
    p.scarecrow = straw->AddComponent<BuNhinItem>();
    p.scarecrow->strawTarget = strawSpot;
    p.scarecrow->moveTo = {1, 1.5f, 0};
    p.farm->buNhin = p.scarecrow;

    // pump and its spot
    Object* pumpSpot = Make(world, "PumpSpot", farmObj, {-6.5f, 0.5f});
    Area(pumpSpot, {1.6f, 1.6f}, false);
    p.pumpSpot = pumpSpot->AddComponent<BomTarget>();
    Object* pumpBody = Make(world, "PumpBody", pumpSpot, {0, 0}, false);
    pumpBody->AddComponent<engine::Animator>()->controllerData = ControllerWith("IsRun");
    p.pumpSpot->root = pumpBody;
    Object* fill = Make(world, "FillArea", pumpSpot, {0, 0});
    p.pumpSpot->colliderActived = Area(fill, {1.8f, 1.8f}, false);
    p.farm->bomTarget = p.pumpSpot;
    Object* pump = Make(world, "Pump", farmObj, {-2, 7}, false);
    Picture(pump, "⛽", 1, 4);
    Area(pump, {1.2f, 1.6f}, false);
    Draggable(pump, false);
    p.pump = pump->AddComponent<BuNhinItem>();
    p.pump->strawTarget = pumpSpot;
    p.pump->moveTo = {-2, 1.5f, 0};
    p.farm->mayBom = p.pump;

    // soil and rake
    Object* soilGroup = Make(world, "Soil", farmObj, {0, -2.6f});
    p.soil = soilGroup->AddComponent<CaoDat>();
    p.soil->colliderActived = Area(soilGroup, {12, 1.8f}, false);
    Object* raked = Make(world, "Raked", soilGroup, {0, 0});
    Picture(raked, "", 0, 1);
    p.soil->activedRender = raked;
    for (int i = 0; i < 3; ++i) p.soil->animatorList.push_back(Make(world, "Raking" + std::to_string(i), soilGroup, {-4.0f + 4 * i, 0}, false));
    p.farm->caoDatGroup = soilGroup;
    Object* rake = Make(world, "Rake", farmObj, {10, 2}, false);
    Picture(rake, "🧹", 1, 6);
    Area(rake, {1.2f, 1.6f}, true); // live from its entry on: its Show switches on only the drag
    Draggable(rake, false);
    p.rake = rake->AddComponent<BoCao>();
    p.rake->moveFrom = {10, 2, 0};
    p.rake->moveTo = {6, 2, 0};
    p.rake->itemDrag = rake->GetComponent<ItemDrag>();
    p.rake->handEffect = Make(world, "Hand", rake, {0, -1}, false);
    p.farm->bocCao = p.rake;

    // plot tools
    auto tool = [&](auto* component, const std::string& name, const std::string& glyph) {
        Object* o = &component->GetObject();
        o->SetName(name);
        Picture(o, glyph, 1, 6);
        component->colliderActived = Area(o, {1.2f, 1.4f}, false);
        component->itemDrag = Draggable(o, false);
        component->moveForm = {10, 1.5f, 0};
        component->moveTo = {6.5f, 1.5f, 0};
        o->SetLocalPosition({10, 1.5f, 0});
        o->SetActive(false);
        return component;
    };
    p.spade = tool(Make(world, "x", farmObj, {0, 0})->AddComponent<XengDao>(), "Spade", "⛏️");
    p.coverSpade = tool(Make(world, "x", farmObj, {0, 0})->AddComponent<XengNap>(), "CoverSpade", "🪏");
    p.sun = tool(Make(world, "x", farmObj, {0, 0})->AddComponent<MatTroi>(), "Sun", "☀️");
    p.bag = tool(Make(world, "x", farmObj, {0, 0})->AddComponent<TuiPhan>(), "Bag", "💩");
    p.farm->xengDao = p.spade;
    p.farm->xengNap = p.coverSpade;
    p.farm->matTroi = p.sun;
    p.farm->tuiPhan = p.bag;

    Object* can = Make(world, "Can", farmObj, {10, 1.5f}, false);
    Picture(can, "🚿", 3, 3);
    Area(can, {1.2f, 1.2f}, true);
    p.can = can->AddComponent<BinhTuoi>();
    p.can->itemDrag = Draggable(can, false);
    p.can->moveFrom = {10, 1.5f, 0};
    p.can->moveTo = {6.5f, 1.5f, 0};
    p.can->bomPosition = {-5.4f, 0.5f, 0};
    p.can->bomAnimation = pumpSpot;
    p.can->handEffect = Make(world, "Hand", can, {0, -1}, false);
    p.farm->binhTuoi = p.can;

    // plots
    p.farm->treesList = {TreeTemplate("Tomato", "🍅"), TreeTemplate("Carrot", "🥕"), TreeTemplate("Corn", "🌽")};
    p.farm->iconList = {engine::Sprite::Emoji("🍅"), engine::Sprite::Emoji("🥕"), engine::Sprite::Emoji("🌽")};
    p.farm->harvestList = {{0, 0}, {1, 0}, {2, 0}};
    p.farm->itemPB = Simple("Produce", "");
    Object* plots = Make(world, "Plots", farmObj, {0, 0});
    for (int i = 0; i < plotCount; ++i) {
        PlotParts pp;
        const float x = plotCount == 1 ? 0 : -5.4f + 10.8f * i / (plotCount - 1);
        Object* root = Make(world, "Plot" + std::to_string(i + 1), plots, {x, -2.6f});
        pp.plot = root->AddComponent<OdatController>();
        engine::BoxArea* area = nullptr;

        pp.dig = StepObject<DaoHo>(world, root, "Dig", area);
        pp.dig->area = area;
        pp.hole = Make(world, "Hole", &pp.dig->GetObject(), {0, 0});
        Picture(pp.hole, "🕳️", 0, 1);
        pp.dig->spriteRenderer = pp.hole;
        pp.dig->iconPluss = Make(world, "Plus", &pp.dig->GetObject(), {0, 1.3f}, false);
        pp.dig->activedAnimation = Make(world, "Digging", &pp.dig->GetObject(), {0, 0}, false);

        pp.sow = StepObject<GieoHat>(world, root, "Sow", area);
        pp.sow->box = area;
        pp.sow->textBox = Bubble(world, &pp.sow->GetObject());
        pp.seedInGround = Make(world, "Seed", &pp.sow->GetObject(), {0, 0});
        Picture(pp.seedInGround, "🌰", 0, 2);
        pp.sow->hatgiongRender = pp.seedInGround;
        Object* sowing = Make(world, "Sowing", &pp.sow->GetObject(), {0, 0.8f}, false);
        Object* falling = Make(world, "FallingSeed", sowing, {0, 0});
        Picture(falling, "", 1, 5);
        pp.sow->activedAnimation = sowing;
        pp.sow->animationRender = falling;

        pp.cover = StepObject<NapDat>(world, root, "Cover", area);
        pp.cover->area = area;
        pp.cover->textBox = Bubble(world, &pp.cover->GetObject());
        pp.mound = Make(world, "Mound", &pp.cover->GetObject(), {0, 0});
        Picture(pp.mound, "🟫", 0, 2);
        pp.cover->napdatSprite = pp.mound;
        pp.cover->activedAnimation = Make(world, "Covering", &pp.cover->GetObject(), {0, 0}, false);

        pp.water = StepObject<TuoiNuoc>(world, root, "Water", area);
        pp.water->area = area;
        pp.water->textBox = Bubble(world, &pp.water->GetObject());
        pp.wetSoil = Make(world, "Wet", &pp.water->GetObject(), {0, 0});
        Picture(pp.wetSoil, "💧", 0, 2);
        pp.water->sprite = pp.wetSoil;
        pp.water->activedAnimation = Make(world, "Watering", &pp.water->GetObject(), {0, 0}, false);

        pp.sun = StepObject<ChieuNang>(world, root, "Sunshine", area);
        pp.sun->area = area;
        pp.sun->textBox = Bubble(world, &pp.sun->GetObject());
        pp.sun->activedAnimation = Make(world, "Shining", &pp.sun->GetObject(), {0, 0}, false);

        pp.feed = StepObject<BonPhan>(world, root, "Feed", area);
        pp.feed->area = area;
        pp.feed->textBox = Bubble(world, &pp.feed->GetObject());
        pp.feed->activedAnimation = Make(world, "Feeding", &pp.feed->GetObject(), {0, 0}, false);

        pp.harvest = StepObject<ThuHoach>(world, root, "Harvest", area);
        pp.harvest->activedCollider2D = area;
        pp.harvest->textBox = Bubble(world, &pp.harvest->GetObject());
        Object* icon = Make(world, "Fruit", &pp.harvest->GetObject(), {0, 1});
        Picture(icon, "", 1, 9);
        pp.harvest->iconList.push_back(icon);

        pp.plot->daoHo = pp.dig;
        pp.plot->gieoHat = pp.sow;
        pp.plot->napDat = pp.cover;
        pp.plot->tuoiNuoc = pp.water;
        pp.plot->chieuNang = pp.sun;
        pp.plot->bonPhan = pp.feed;
        pp.plot->thuHoach = pp.harvest;
        p.farm->odatList.push_back(pp.plot);
        p.plots.push_back(pp);
    }

    // seed bar
    Object* bar = Make(world, "SeedBar", nullptr, {0, 7}, false);
    p.farm->gieoHatBar = bar;
    p.farm->barFrom = {0, 7, 0};
    p.farm->barTo = {0, 3.6f, 0};
    p.farm->gieoHatDragPrefab = SeedTemplate();
    const char* seeds[] = {"🍅", "🥕", "🌽"};
    for (int i = 0; i < 3; ++i) {
        Object* packet = Make(world, "Packet" + std::to_string(i), bar, {-3.0f + 3 * i, 0});
        Area(packet, {1.4f, 1.4f}, true);
        Object* image = Make(world, "Image", packet, {0, 0});
        Picture(image, seeds[i], 1, 20);
        auto* ui = packet->AddComponent<HatGiongItemUI>();
        ui->idSeed = i;
        ui->image = image;
        p.packets.push_back(ui);
    }
    p.seedBar = bar;

    world.EndConstruction();
    return p;
}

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

void FarmTest::Tap(Vec2 at) {
    Input().InjectPointerDownAt(at);
    world.Step(kFrame);
    Input().InjectPointerUpAt(at);
    world.Step(kFrame);
}

bool FarmTest::Ready(ItemDrag& item) {
    auto* area = item.GetObject().GetComponent<engine::ContactArea>();
    return item.IsActiveAndEnabled() && area && area->IsLive() && !item.isBack;
}

bool FarmTest::WaitReady(ItemDrag& item, float timeout) {
    return RunUntil([&] { return Ready(item); }, timeout);
}

void FarmTest::Hold(ItemDrag& item, Vec2 to, float seconds) {
    const Vec2 from = item.GetObject().Position().XY();
    Input().InjectPointerDownAt(from);
    world.Step(kFrame);
    const int steps = std::max(1, int(seconds / kFrame));
    for (int i = 1; i <= steps; ++i) {
        Input().InjectPointerMoveAt(from + (to - from) * (float(i) / steps));
        world.Step(kFrame);
    }
    Frames(3); // at least one physics step at the end point
}

void FarmTest::Release() {
    Input().InjectPointerUpAt(Input().PointerWorld().XY());
    world.Step(kFrame);
}

void FarmTest::Drag(ItemDrag& item, Vec2 to, float seconds) {
    Hold(item, to, seconds);
    Release();
}

void FarmTest::Sow(HatGiongItemUI& packet, Vec2 to, float seconds) {
    const Vec2 from = packet.GetObject().Position().XY();
    Input().InjectPointerDownAt(from);
    world.Step(kFrame);
    const int steps = std::max(1, int(seconds / kFrame));
    for (int i = 1; i <= steps; ++i) {
        Input().InjectPointerMoveAt(from + (to - from) * (float(i) / steps));
        world.Step(kFrame);
    }
    Frames(3);
    Release();
}

} // namespace farmtest

namespace farmtest {

namespace {
::testing::AssertionResult Fail(const std::string& why) { return ::testing::AssertionFailure() << why; }
} // namespace

::testing::AssertionResult FarmTest::UseOnEveryPlot(FarmParts& p, ItemDrag& tool, int stage) {
    for (auto& plot : p.plots) {
        if (!WaitReady(tool)) return Fail(tool.GetObject().Name() + " never became ready");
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
    switch (stage) {
    case 1: {
        if (!RunUntil([&] { return areaLive(p.bin->GetObject()); })) return Fail("the bin never became tappable");
        if (onReady) onReady(stage);
        Tap(*p.bin);
        for (DirtyItem* piece : p.rubbish) {
            if (!WaitReady(DragOf(*piece))) return Fail(piece->GetObject().Name() + " never became draggable");
            Drag(DragOf(*piece), p.bin->boxPutin->GetObject().Position().XY());
        }
        if (!RunUntil([&] { return p.bin->hasPickUpAll && areaLive(p.bin->GetObject()); })) return Fail("the bin never filled");
        Tap(*p.bin);
        return ::testing::AssertionSuccess();
    }
    case 2:
    case 3: {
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
            if (!RunUntil([&] { return !p.farm->isLock; })) return Fail("the seed bar never stopped sliding");
            Sow(*p.packets[i % p.packets.size()], plot.Center());
        }
        return ::testing::AssertionSuccess();
    case 7: return UseOnEveryPlot(p, DragOf(*p.coverSpade), stage);
    case 8: {
        ItemDrag& can = DragOf(*p.can);
        if (!WaitReady(can)) return Fail("the can never became draggable");
        if (onReady) onReady(stage);
        Hold(can, p.pumpSpot->GetObject().Position().XY());
        Release();
        for (auto& plot : p.plots) {
            engine::Object& bubble = plot.water->textBox->GetObject();
            if (!RunUntil([&] { return bubble.ActiveInHierarchy(); })) return Fail("a watering bubble never showed");
        }
        return UseOnEveryPlot(p, can, 0);
    }
    case 9: return UseOnEveryPlot(p, DragOf(*p.sun), stage);
    case 10: return UseOnEveryPlot(p, DragOf(*p.bag), stage);
    default: return Fail("no such stage to play");
    }
}

} // namespace farmtest

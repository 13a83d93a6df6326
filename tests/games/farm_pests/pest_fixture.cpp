/*
 * Builds the pest stages' scene entirely in code and drives it through the input system. Pest
 * templates are assembled as loose objects that no world holds, while tools, containers and the
 * scarecrow are made straight in the world and start inactive at their entry points. Build makes
 * the farm and its plots, then hands over to AddPestParts, which returns pointers to objects the
 * world owns. The pointer helpers build on each other: TipTo presses and moves, and those inject
 * one pointer event per stepped frame.
 */
#include "tests/games/farm_pests/pest_fixture.h"

#include "games/farm/effect_helper.h"
#include "games/farm/item_drag.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/skeleton.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/template_tree.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/world_frames.h"
#include "tests/games/farm_support/scene_parts.h"

namespace farm2test {

// Pastes the names and the glyph into JSON unescaped, so a quote or backslash in them would break
// the text. A reading problem fails the test through EXPECT but still returns the data, so the
// caller carries on. The pair {"idle", 1} becomes "idle": {"duration": 1.000000}.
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

namespace {

// One state and no transitions: setting the parameter never changes what plays. It only has to
// exist under this name, so that a test can read it back.
engine::ControllerRef ControllerWith(const std::string& parameter) {
    const std::string text = R"({"parameters": [{"name": ")" + parameter +
                             R"(", "type": "bool"}], "defaultState": "Idle", "states": [{"name": "Idle", "clip": {"duration": 1}}]})";
    engine::AnimProblems problems;
    auto data = engine::AnimatorController::ReadText(text, problems);
    EXPECT_TRUE(problems.Empty()) << text;
    return data;
}

using farmsupport::Make;
using farmsupport::Area;

void Picture(Object* o, const std::string& glyph, int order) {
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->sprite = engine::Sprite::Emoji(glyph);
    s->sortingOrder = order;
}

// Adds a component to an object that is not in a world. The object takes ownership, and the
// returned pointer lives only as long as the object does.
template <class C>
C* AddDormant(Object& o) {
    auto c = std::make_unique<C>();
    C* raw = c.get();
    o.AddComponent(std::move(c));
    return raw;
}

// A pest template: the component, a contact area and a skeleton child.
template <class P>
engine::TemplateRef PestTemplate(const std::string& name, const std::string& glyph, Vec2 area) {
    auto root = std::make_unique<Object>(name);
    P* pest = AddDormant<P>(*root);
    auto* box = AddDormant<engine::BoxArea>(*root);
    box->size = area;
    auto skeleton = std::make_unique<Object>("Skeleton");
    AddDormant<engine::Skeleton>(*skeleton)->skeletonData = SkeletonWith({{"idle", 1}}, glyph);
    // Taken before the child is moved into the root below. Moving the unique_ptr leaves the object
    // where it is, so the pointer stays good.
    pest->skeletonAnimation = skeleton.get();
    // The branch must be resolved at compile time, because each side names a field of its own kind
    // of pest: the bird gets a hidden bubble, the others a reference to their contact area. The
    // bird has the area too, but nothing here points its component at it.
    if constexpr (std::is_same_v<P, Chim>) {
        auto bubble = std::make_unique<Object>("Bubble");
        bubble->SetLocalPosition({0.5f, 0.6f, 0});
        bubble->SetActive(false);
        AddDormant<engine::SpriteRenderer>(*bubble)->sprite = engine::Sprite::Emoji("💬");
        pest->textBox = bubble.get();
        engine::AdoptDormantChild(*root, std::move(bubble));
    } else {
        pest->colliderActived = box;
    }
    engine::AdoptDormantChild(*root, std::move(skeleton));
    return std::make_shared<engine::Template>(name, std::move(root));
}

engine::TemplateRef Effect(const std::string& name, const std::string& glyph) {
    auto root = std::make_unique<Object>(name);
    AddDormant<engine::SpriteRenderer>(*root)->sprite = engine::Sprite::Emoji(glyph);
    return std::make_shared<engine::Template>(name, std::move(root));
}

// A tool with its drag item, own area and a tip below-aside it.
template <class T>
T* Tool(engine::World& w, Object* parent, const std::string& name, Vec2 from, Vec2 to, Vec2 tip) {
    Object* o = Make(w, name, parent, from, false);
    Picture(o, name == "Tweezers" ? "🥢" : "🥅", 20);
    T* tool = o->AddComponent<T>();
    tool->moveForm = Vec3(from);
    tool->moveTo = Vec3(to);
    // The grab area, the drag item and the tip's ChildTake all start disabled, and the object
    // itself is inactive. WaitUsable watches for the first two to come on.
    tool->dragCollder = Area(o, {1.2f, 1.6f}, false);
    auto* drag = o->AddComponent<ItemDrag>();
    drag->box = tool->dragCollder;
    drag->SetEnabled(false);
    tool->itemDrag = drag;
    Object* tipObj = Make(w, "Tip", o, tip);
    Area(tipObj, {0.5f, 0.5f}, std::is_same_v<T, NhipBatSau>); // the net switches its tip's area itself
    tool->childTake = tipObj->AddComponent<ChildTake>();
    tool->childTake->SetEnabled(false);
    return tool;
}

template <class C>
C* Container(engine::World& w, Object* parent, const std::string& name, Vec2 from, Vec2 to, const std::string& glyph) {
    Object* o = Make(w, name, parent, from, false);
    // The container draws at 28 and its front at 30, which leaves 29 free for a catch to show
    // between them. The catch test expects exactly that order in the jar.
    Picture(o, glyph, 28);
    C* c = o->AddComponent<C>();
    c->moveForm = Vec3(from);
    c->moveTo = Vec3(to);
    c->collider2Ds = Area(o, {1.4f, 1.4f}, false);
    Object* front = Make(w, "Front", o, {0, 0});
    Picture(front, "", 30);
    c->spriteRenderTop = front;
    return c;
}

} // namespace

PestParts AddPestParts(engine::World& world, FarmManager& /*farm*/, Object& parent) {
    PestParts p;
    // When called from Build this pair sits inside Build's own, so each Begin needs its End on
    // every path out.
    world.BeginConstruction();
    // A farm that already brought its effects keeps them; a second helper is not made.
    if (!EffectHelper::Instance()) {
        auto* fx = Make(world, "Effects", nullptr, {0, 0})->AddComponent<EffectHelper>();
        fx->_pickItemPB = Effect("Sparkle", "✨");
        fx->_nhipEffect = Effect("Snap", "💥");
        fx->_votEffect = Effect("Catch", "🌟");
        fx->_bunhinFx = Effect("Puff", "💨");
    }
    Object* root = Make(world, "Pests", &parent, {0, 0});
    p.stages = root->AddComponent<PestStages>();
    PestStages& s = *p.stages;
    s.sauPB = PestTemplate<Sau>("Caterpillar", "🐛", {0.6f, 0.5f});
    s.buomPB = PestTemplate<Buom>("Butterfly", "🦋", {0.6f, 0.6f});
    s.chimPB = PestTemplate<Chim>("Bird", "🐦", {0.7f, 0.7f});

    p.tweezers = Tool<NhipBatSau>(world, root, "Tweezers", {-11, 1}, {-7.5f, 1}, {0.5f, -0.7f});
    Object* tw = &p.tweezers->GetObject();
    p.tweezers->kepMo = Make(world, "Open", tw, {0, 0});
    p.tweezers->kepGap = Make(world, "Closed", tw, {0, 0}, false);
    p.tweezers->kepGapTop = Make(world, "ClosedTop", tw, {0, 0}, false);
    p.jar = Container<BinhSau>(world, root, "Jar", {-11, -2.5f}, {-7.5f, -2.5f}, "🫙");

    p.net = Tool<VotBuom>(world, root, "Net", {11, 1}, {7.5f, 1}, {-0.5f, -0.7f});
    Object* body = Make(world, "Body", &p.net->GetObject(), {0, 0});
    // The parameter name must match the one the net sets and the catch tests read.
    body->AddComponent<engine::Animator>()->controllerData = ControllerWith("IsTaken");
    p.net->votItem = body;
    Object* netFront = Make(world, "Front", &p.net->GetObject(), {0, 0});
    // Order 40 keeps the net's front above a caught butterfly, which the tests expect at 39.
    Picture(netFront, "", 40);
    p.net->topLayer = netFront;
    p.cage = Container<LongBuom>(world, root, "Cage", {11, -2.5f}, {7.5f, -2.5f}, "🪺");

    Object* straw = Make(world, "Scarecrow", root, {0, -4}, false);
    Picture(straw, "", 10);
    p.scarecrow = straw->AddComponent<BuNhin>();
    // Unlike on the tools, neither the area nor the drag item is switched off here; at first only
    // the inactive object keeps the scarecrow from being grabbed.
    p.scarecrow->colliderActived = Area(straw, {1.2f, 1.8f}, true);
    auto* drag = straw->AddComponent<ItemDrag>();
    drag->box = p.scarecrow->colliderActived;
    p.scarecrow->itemDrag = drag;
    Object* skeleton = Make(world, "Skeleton", straw, {0, 0});
    // The bird tests compare the playing animation with both of these names, so they have to stay
    // as spelled.
    skeleton->AddComponent<engine::Skeleton>()->skeletonData = SkeletonWith({{"idle", 1}, {"duoichim", 0.8f}}, "🧍");
    p.scarecrow->skeletonAnimation = skeleton;
    p.scarecrow->effectPos = Make(world, "PuffAt", straw, {0, 1});
    p.scarecrow->handEffect = Make(world, "Hand", straw, {0.4f, -0.6f}, false);
    p.scarecrow->clickHandEffect = Make(world, "TapHand", straw, {0.4f, -0.6f}, false);
    p.scarecrowSpot = Make(world, "ScarecrowSpot", root, {0, 2.5f}, false);
    Area(p.scarecrowSpot, {1.2f, 1.2f}, true);
    p.scarecrow->target = p.scarecrowSpot;
    p.birdSound = Make(world, "Chirping", root, {0, 0}, false);
    p.scarecrow->soundBird = p.birdSound;

    s.binhSau = p.jar;
    s.nhipBatSau = p.tweezers;
    s.longBuom = p.cage;
    s.votBat = p.net;
    s.buNhinDuoiChim = p.scarecrow;

    // A sibling of the Pests object, not its child, so switching the pests off would leave the
    // harvest stage active.
    p.harvest = Make(world, "Harvest", &parent, {0, 0})->AddComponent<HarvestStage>();
    world.EndConstruction();
    return p;
}

PestWorld::PestWorld() {
    world.CreateScene("FarmScene");
    // A fixed seed makes the random draws repeat from run to run. Tests that need a certain swarm
    // seed again after Build.
    engine::Rng().Seed(5);
}

// Fills rows from the left, starting at the bottom. Index 5 is column 1 of row 1, so it lands at
// (-1.5, 0).
std::vector<Vec2> PestWorld::Grid(int count) {
    std::vector<Vec2> out;
    for (int i = 0; i < count; ++i) out.push_back({-4.5f + 3.0f * (i % 4), -3.0f + 3.0f * (i / 4)});
    return out;
}

PestParts PestWorld::Build(const std::vector<Vec2>& plotPlaces) {
    world.BeginConstruction();
    Object* farmObj = Make(world, "Farm", nullptr, {0, 0});
    farm = farmObj->AddComponent<FarmManager>();
    // The caterpillars' stage: the catch tests wait for that swarm without starting it themselves.
    farm->firstStage = 11;
    Object* plotRoot = Make(world, "Plots", farmObj, {0, 0});
    for (size_t i = 0; i < plotPlaces.size(); ++i) {
        auto* plot = Make(world, "Plot" + std::to_string(i + 1), plotRoot, plotPlaces[i])->AddComponent<OdatController>();
        // Each plot gets its own base order, counting up from 10.
        plot->baseSortOder = 10 + int(i);
        farm->odatList.push_back(plot);
        plots.push_back(plot);
    }
    PestParts p = AddPestParts(world, *farm, *farmObj);
    world.EndConstruction();
    return p;
}

void PestWorld::Frames(int n) { testsupport::StepFrames(world, n); }

void PestWorld::Run(float seconds) { testsupport::StepFor(world, seconds); }

bool PestWorld::RunUntil(const std::function<bool()>& cond, float timeout) {
    return testsupport::StepUntil(world, cond, timeout);
}

// The frame stepped here lets the press be seen before the next pointer event is injected.
void PestWorld::Press(Vec2 at) {
    Input().InjectPointerDownAt(at);
    world.Step(kFrame);
}

// Starts from wherever the pointer last was. The default 0.2 s gives about twelve steps; even a
// zero duration gives two, so the path has a midpoint and the division is never by zero.
void PestWorld::MoveTo(Vec2 to, float seconds) {
    const Vec2 from = Input().PointerWorld().XY();
    const int steps = std::max(2, int(seconds / kFrame));
    for (int i = 1; i <= steps; ++i) {
        Input().InjectPointerMoveAt(from + (to - from) * (float(i) / steps));
        world.Step(kFrame);
    }
    Frames(3); // physics steps at the end point
}

void PestWorld::Lift() {
    Input().InjectPointerUpAt(Input().PointerWorld().XY());
    world.Step(kFrame);
}

// Uses the tip's local position as a world offset, which holds only while the tool is neither
// turned nor scaled.
Vec2 PestWorld::TipOffset(PestTool& tool) { return tool.childTake->GetObject().LocalPosition().XY(); }

// Pressing at the tool's own position makes the finger stand for its centre, so the finger aims at
// the target minus the tip offset. To bring the tweezers' tip (0.5, -0.7) to the jar at (-7.5,
// -2.5), it goes to (-8, -1.8). A finger already down is taken to be holding this tool. The tip
// sweeps a straight line and may catch something on the way.
void PestWorld::TipTo(PestTool& tool, Vec2 to) {
    if (!Input().PointerHeld()) Press(tool.GetObject().Position().XY());
    MoveTo(to - TipOffset(tool));
}

// The isBack check rules out a tool still gliding home. Returns false when the timeout passes
// first.
bool PestWorld::WaitUsable(PestTool& tool, float timeout) {
    return RunUntil([&] { return tool.itemDrag->IsActiveAndEnabled() && tool.dragCollder->IsLive() && !tool.itemDrag->isBack; }, timeout);
}

// Counts matching lines, not matches: a line holding the fragment twice counts once.
int PestWorld::LogCount(const std::string& fragment) const {
    int n = 0;
    for (auto& line : logs.Lines())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace farm2test

// Face care: the one-shot targets and their timelines, the targets rubbed
// away step by step, the tools with a behaviour of their own, and the hair.
#include "games/character/care_tools.h"
#include "games/character/gel_targets.h"
#include "games/character/girl_actions.h"
#include "games/character/kinh_deo.h"
#include "games/character/rub_targets.h"
#include "games/character/soap_face.h"
#include "games/character/xit_nuoc_hoa.h"
#include "platform/core/scene.h"
#include "platform/core/type_builder.h"
#include "tests/games/character/character_fixture.h"
#include "toolkit/motion_helpers.h"

namespace charactertest {
namespace {

// Counts the physics steps of contact its object hears.
class StayCounter : public engine::Component {
    ENGINE_COMPONENT(StayCounter, engine::Component)
public:
    int stays = 0;
    // Sits on the same object as a rub target, so its count can be compared step for step with the
    // target's own progress.
    void OnContactStay(engine::ContactArea&) override { ++stays; }
};
ENGINE_DEFINE_COMPONENT(StayCounter)
void StayCounter::Describe(engine::TypeBuilder<StayCounter>&) {}

// Counts the copies of the effect template that were made.
class MadeCounter : public engine::Component {
    ENGINE_COMPONENT(MadeCounter, engine::Component)
public:
    // Static because each copy of the template carries its own MadeCounter and the tests hold no
    // pointer to them. It outlives a test, so the FaceCare constructor sets it back to zero.
    static int made;
    void OnCreate() override { ++made; }
};
int MadeCounter::made = 0;
ENGINE_DEFINE_COMPONENT(MadeCounter)
void MadeCounter::Describe(engine::TypeBuilder<MadeCounter>&) {}

class FaceCare : public CharacterTest {
protected:
    // An effect template of one sparkle, counted by name in the world.
    FaceCare() { MadeCounter::made = 0; }
    // The template's own object is built outside the world and does not raise the count; one
    // effect shown means a count of one.
    engine::TemplateRef Sparkle() {
        auto root = std::make_unique<Object>("Sparkle");
        auto s = std::make_unique<engine::SpriteRenderer>();
        s->sprite = engine::Sprite::Emoji("✨");
        root->AddComponent(std::move(s));
        root->AddComponent(std::make_unique<MadeCounter>());
        return std::make_shared<engine::Template>("Sparkle", std::move(root));
    }
    // Effects made so far.
    int Sparkles() const { return MadeCounter::made; }
    // Presses the item, puts it on `to` at once and runs frames until cond
    // holds; the game time it held at.
    double TouchUntil(engine::Component& item, Vec2 to, const std::function<bool()>& cond) {
        // The finger stays down on return, so the caller must call Release before pressing
        // anything else. The check is an EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        Input().InjectPointerDownAt(item.GetObject().Position().XY());
        world.Step(kFrame);
        Input().InjectPointerMoveAt(to);
        EXPECT_TRUE(RunUntil(cond, 1));
        return Now();
    }
    // A target object at `at` with an area, switched on or off.
    Object* Spot(const std::string& name, Vec2 at, bool on) {
        // The area takes no pointer, so a press goes to the tool held over the spot and not to the
        // spot itself.
        Object* o = Make(name, at);
        Area(o, {1.5f, 1.5f}, on, false);
        return o;
    }
    engine::SpriteRenderer* Layer(const std::string& name, float alpha) {
        return Picture(Make(name), "⚪", alpha);
    }
    // Holds tool on at for seconds, then lets go.
    void Rub(ItemDrag& tool, Vec2 at, float seconds) {
        // The contact lasts somewhat longer than the seconds given, since the tool may already
        // touch the spot at the end of the move. Tests that need exact numbers count contact steps
        // instead.
        Hold(tool, at, 0.1f);
        Run(seconds);
        Release();
    }
};

// Follows one face through both halves: soap for 7 s, a rest of 2 s, then the shower and 7 s of
// rinsing. Soaping counts as a reaction at the touch, rinsing only when the foam is gone.
TEST_F(FaceCare, SoapFoamsForSevenSecondsAndTheShowerCanRinseOnlyTwoSecondsLater) {
    Object* face = Spot("Face", {0, 0}, true);
    auto* soap = face->AddComponent<SoapFace>();
    soap->spriteRenderer = Layer("Foam", 0);
    soap->collider2d = face->GetComponent<engine::BoxArea>();
    soap->activedAnimation = Make("Soaping", {}, nullptr, false);
    soap->voiSenActivedAnimation = Make("Rinsing", {}, nullptr, false);
    soap->effectClean = Sparkle();
    ItemDrag* bottle = Draggable("Soap", {-4, -3});
    ItemDrag* shower = Draggable("Shower", {4, -3});
    // The shower starts hidden, because it is the soap that brings it out as its nextItem.
    shower->GetObject().SetActive(false);
    soap->nextItem = &shower->GetObject();
    Frames(1);

    const double soaped = TouchUntil(*bottle, {0, 0}, [&] { return soap->Reactions() == 1; });
    EXPECT_FALSE(bottle->GetObject().ActiveSelf()) << "the bottle is put away while held";
    EXPECT_TRUE(soap->activedAnimation->ActiveSelf());
    EXPECT_FALSE(soap->collider2d->Enabled());
    EXPECT_EQ(soap->Reactions(), 1);
    Release();
    // The time already used by the touch and the release is taken off, so the check falls 3.5 s
    // after the touch. That is half of the 7 s, hence an alpha of 0.5.
    Run(3.5f - float(Now() - soaped));
    EXPECT_NEAR(soap->spriteRenderer->color.a, 0.5f, 0.03f) << "the foam grows evenly";
    ASSERT_TRUE(RunUntil([&] { return soap->isCompleted; }, 5));
    EXPECT_NEAR(Now() - soaped, 7, 0.05);
    EXPECT_EQ(Sparkles(), 1);

    // A tool held on the face before the shower comes does not rinse it.
    ItemDrag* early = Draggable("Early", {0, 0});
    Run(1);
    EXPECT_EQ(soap->Reactions(), 1);
    // The early tool must go before the face opens again, or it would be lying on the open area
    // and could start the rinse in place of the shower.
    world.Destroy(&early->GetObject());
    ASSERT_TRUE(RunUntil([&] { return shower->GetObject().ActiveSelf(); }, 2));
    // Seven seconds of foam and two of waiting.
    EXPECT_NEAR(Now() - soaped, 9, 0.05);
    EXPECT_TRUE(soap->collider2d->Enabled()) << "the shower head and the open face come together";
    EXPECT_TRUE(soap->ReadyForTouch());

    Frames(1);
    // Waits on ReadyForTouch and not on Reactions, since the rinse starts now but is counted only
    // 7 s later.
    const double rinsed = TouchUntil(*shower, {0, 0}, [&] { return soap->ReadyForTouch() == false; });
    EXPECT_FALSE(shower->GetObject().ActiveSelf());
    EXPECT_TRUE(soap->voiSenActivedAnimation->ActiveSelf());
    EXPECT_FALSE(soap->ReadyForTouch());
    Release();
    EXPECT_EQ(soap->Reactions(), 1) << "the rinse counts once the foam is gone";
    ASSERT_TRUE(RunUntil([&] { return soap->Reactions() == 2; }, 8));
    EXPECT_NEAR(Now() - rinsed, 7, 0.05);
    EXPECT_EQ(soap->spriteRenderer->color.a, 0);
}

// Both timelines run side by side and are read at set moments. The two touches must fall within
// 0.1 s of each other, because one clock, t0, serves for both.
TEST_F(FaceCare, ThePimpleGelAndTheMaskFollowTheirTimelines) {
    Object* cheek = Spot("Cheek", {0, 0}, true);
    auto* gel = cheek->AddComponent<GelMun>();
    gel->munRender = Layer("Pimple", 1);
    gel->gelMunRender = Layer("Gel", 0);
    gel->boiAnimation = Make("Dabbing", {}, nullptr, false);
    gel->clockAnimation = Make("GelClock", {}, nullptr, false);
    gel->collider2d = cheek->GetComponent<engine::BoxArea>();
    gel->effectPb = Sparkle();
    Object* forehead = Spot("Forehead", {5, 0}, true);
    auto* mask = forehead->AddComponent<GelMatna>();
    mask->spriteRenderer = Layer("Mask", 0);
    mask->doneAnimation = Make("Spreading", {}, nullptr, false);
    mask->clockAnimation = Make("MaskClock", {}, nullptr, false);
    mask->collider2d = forehead->GetComponent<engine::BoxArea>();
    mask->effectDone = Sparkle();
    ItemDrag* tube = Draggable("Tube", {0, -3});
    ItemDrag* cucumber = Draggable("Cucumber", {5, -3});
    Frames(1);
    const double t0 = TouchUntil(*tube, {0, 0}, [&] { return gel->isDone; });
    Release();
    EXPECT_NEAR(TouchUntil(*cucumber, {5, 0}, [&] { return mask->Reactions() == 1; }), t0, 0.1) << "a moment later";
    EXPECT_TRUE(gel->isDone);
    EXPECT_FALSE(gel->collider2d->Enabled());
    EXPECT_FALSE(mask->collider2d->Enabled());
    EXPECT_TRUE(mask->doneAnimation->ActiveSelf());

    // A maskAlpha of -1 means that the mask's alpha is not checked at that moment. sparkles is the
    // total of both targets so far, not the number of new ones.
    struct Moment { double at; float gel, pimple, maskAlpha; bool dabbing, gelClock, maskClock; int sparkles; };
    // At 2.8 s the gel is 2.5 s past its 0.3 s wait and half opaque, so a full fade takes 5 s and
    // ends at 5.3 s. Rows that lie close together, such as 5.5 and 5.7 or 14.2 and 14.5, pin an
    // event between them.
    const Moment moments[] = {
        {0.2, 0, 1, 0, false, false, false, 0},   // both wait 0.3 s
        {2.8, 0.5f, 1, -1, true, false, false, 0},
        {5.5, 1, 1, 1, true, false, false, 1},    // the mask has spread: its sparkle
        {5.7, 1, 1, 1, false, false, false, 2},   // the gel is on: its sparkle
        {7.4, 1, 1, -1, false, false, true, 2},   // the mask rests 2 s, then its clock
        {7.7, 1, 1, -1, false, true, true, 2},    // the gel rests 2 s, then its clock
        {10.2, 0.5f, 0.5f, -1, false, true, true, 2},
        {13.0, 0, 0, 0, false, true, true, 2},
        {13.2, 0, 0, 0, false, true, true, 3},    // the gel's last sparkle
        {14.2, 0, 0, 0, false, true, true, 3},
        {14.5, 0, 0, 0, false, true, true, 4},    // the mask's last comes 7 s after its clock
    };
    for (const Moment& m : moments) {
        // Runs up to a moment counted from t0 and not from the last row, so rounding to whole
        // frames does not add up. The rows must therefore stay in rising order.
        Run(float(m.at - (Now() - t0)));
        SCOPED_TRACE(m.at);
        EXPECT_NEAR(gel->gelMunRender->color.a, m.gel, 0.05f);
        EXPECT_NEAR(gel->munRender->color.a, m.pimple, 0.05f);
        if (m.maskAlpha >= 0) EXPECT_NEAR(mask->spriteRenderer->color.a, m.maskAlpha, 0.05f);
        EXPECT_EQ(gel->boiAnimation->ActiveSelf(), m.dabbing);
        EXPECT_EQ(gel->clockAnimation->ActiveSelf(), m.gelClock);
        EXPECT_EQ(mask->clockAnimation->ActiveSelf(), m.maskClock);
        EXPECT_EQ(Sparkles(), m.sparkles);
    }
}

// The two targets treat their area in opposite ways: perfume leaves it on and answers again, while
// the glasses spot shuts it after the first touch.
TEST_F(FaceCare, PerfumeSpraysOnEveryNewTouchAndGlassesGoOnOnce) {
    Object* neck = Spot("Neck", {0, 0}, true);
    auto* perfume = neck->AddComponent<XitNuocHoa>();
    perfume->collider2d = neck->GetComponent<engine::BoxArea>();
    perfume->nuocHoaAnimation = {Make("Puff1", {}, nullptr, false), Make("Puff2", {}, nullptr, false)};
    perfume->effectPb = Sparkle();
    Object* eyes = Spot("Eyes", {5, 0}, true);
    auto* glassesSpot = eyes->AddComponent<KinhDeo>();
    glassesSpot->collider2d = eyes->GetComponent<engine::BoxArea>();
    Object* glasses = Make("Glasses", {5, 0}, nullptr, false);
    // The picture starts with a turn of 10 degrees, so the end of its arrival can be told from a
    // plain reset to zero.
    glasses->SetLocalRotation(10);
    glassesSpot->spriteRenderer = Picture(glasses, "🕶️", 1, 3);
    ItemDrag* bottle = Draggable("Bottle", {0, -3});
    Frames(1);

    Drag(*bottle, {0, 0});
    EXPECT_TRUE(perfume->nuocHoaAnimation[0]->ActiveSelf());
    EXPECT_FALSE(perfume->nuocHoaAnimation[1]->ActiveSelf());
    // The bottle needs 0.5 s to fly home; only then does the next drag press it at its own place
    // and make a new touch.
    Run(1);
    Drag(*bottle, {0, 0}); // back in 0.5 s, then again: a second spray alongside
    EXPECT_EQ(perfume->Reactions(), 2);
    Run(3);
    // The second spray shows the second puff, as the first spray used only the first one. It is
    // still visible 3 s after its touch, and 3 s later both sprays have ended.
    EXPECT_TRUE(perfume->nuocHoaAnimation[1]->ActiveSelf());
    Run(3);
    EXPECT_EQ(Sparkles(), 2) << "each spray ends with its sparkle";
    EXPECT_TRUE(perfume->collider2d->Enabled());

    ItemDrag* frames = Draggable("Frames", {5, -3});
    Frames(1);
    Hold(*frames, {5, 0});
    EXPECT_TRUE(glasses->ActiveSelf());
    // The order goes from 3, as built, to 24 during the arrival and then settles at 8.
    EXPECT_EQ(glassesSpot->spriteRenderer->sortingOrder, 24) << "drawn on top while they arrive";
    EXPECT_GT(glasses->LocalScale().x, 1.3f);
    EXPECT_FALSE(glassesSpot->collider2d->Enabled());
    Release();
    Run(1);
    EXPECT_EQ(glassesSpot->spriteRenderer->sortingOrder, 8);
    EXPECT_NEAR(glasses->LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(glasses->LocalRotation(), 10, 1e-3) << "back to their own turn";
    EXPECT_EQ(glassesSpot->Reactions(), 1);
}

// needsActived marks targets that cannot be rubbed until Actived is called. finishingStep is the
// number of the contact step that completes the target.
struct RubCase {
    const char* name;
    std::function<RubTarget*(Object*)> add;
    bool needsActived;
    int finishingStep;
};

TEST_F(FaceCare, RubbedTargetsFinishOnTheirCountedStepAndKeepProgressBetweenRubs) {
    // Each contact step adds 0.1, so 51 steps come to about 5.1 and 1001 to about 100.1. The
    // counts are exact: a change to the step size, to maxCounter or to the comparison moves them.
    const RubCase cases[] = {
        {"stray hair", [](Object* o) { return o->AddComponent<TocRoi>(); }, false, 1001},
        {"dirt smudge", [](Object* o) { return o->AddComponent<VetBan>(); }, true, 1001},
        {"ointment", [](Object* o) { return o->AddComponent<BoiThuoc>(); }, true, 51},
    };
    for (const RubCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Targets that wait for Actived start with their area off, the others can be rubbed at
        // once.
        Object* spot = Spot("Spot", {0, 0}, !c.needsActived);
        RubTarget* target = c.add(spot);
        target->collider2d = spot->GetComponent<engine::BoxArea>();
        target->spriteRenderer = Picture(spot, "🟤");
        auto* counter = spot->AddComponent<StayCounter>();
        ItemDrag* tool = Draggable("Tool", {0, -3});
        Frames(1);
        if (c.needsActived) {
            Rub(*tool, {0, 0}, 0.5f);
            EXPECT_EQ(target->counter, 0) << "not switched on: it cannot be rubbed";
            // Gives the tool time for its 0.5 s flight home, so the next rub can press it there.
            Run(0.6f);
            target->Actived();
        }
        Rub(*tool, {0, 0}, 0.4f);
        const int first = counter->stays;
        // For example, 30 contact steps must give a counter of 3.0.
        EXPECT_NEAR(target->counter, float(first) * 0.1f, 1e-4) << "one step of progress per physics step";
        Run(3);
        EXPECT_EQ(counter->stays, first) << "lifted, nothing more happens";
        // The alpha is what is left to rub away: a quarter of the way to maxCounter it is 0.75.
        EXPECT_NEAR(target->spriteRenderer->color.a, 1 - target->counter / target->maxCounter, 1e-4);
        Hold(*tool, {0, 0}, 0.1f);
        // The limit has to cover the slowest targets, which need about a thousand contact steps.
        ASSERT_TRUE(RunUntil([&] { return target->isCompleted; }, 40));
        // stays runs on over both rubs, so finishing on this total also shows that the progress of
        // the first rub was kept.
        EXPECT_EQ(counter->stays, c.finishingStep) << "the float sum reaches maxCounter on this step";
        EXPECT_FALSE(target->collider2d->Enabled());
        Run(0.2f);
        EXPECT_EQ(target->spriteRenderer->color.a, 0) << "faded out, not below";
        Release();
        ClearScene();
    }
}

TEST_F(FaceCare, StrayHairDropsAPieceEveryThirtyOneStepsAndTheSmudgeFlashesWhileRubbed) {
    Object* spot = Spot("Hair", {0, 0}, true);
    auto* hair = spot->AddComponent<TocRoi>();
    hair->collider2d = spot->GetComponent<engine::BoxArea>();
    hair->effectPb = Sparkle();
    // With a single piece to choose from, the random pick has a known result.
    hair->piecesSprite = {engine::Sprite::Emoji("〰️")};
    auto* counter = spot->AddComponent<StayCounter>();
    Object* smudgeSpot = Spot("Smudge", {5, 0}, true);
    auto* smudge = smudgeSpot->AddComponent<VetBan>();
    smudge->collider2d = smudgeSpot->GetComponent<engine::BoxArea>();
    smudge->effectAnimaion = Make("Bubbles", {}, nullptr, false);
    ItemDrag* brush = Draggable("Brush", {0, -3});
    ItemDrag* sponge = Draggable("Sponge", {5, -3});
    Frames(1);
    std::vector<int> dropped;
    // The pointer is driven by hand here because the effects have to be counted after every single
    // frame, which Hold would step past.
    Input().InjectPointerDownAt({0, -3});
    Frames(1);
    Input().InjectPointerMoveAt({0, 0});
    while (counter->stays < 64) {
        const int before = Sparkles();
        Frames(1);
        if (Sparkles() > before) dropped.push_back(counter->stays);
    }
    Release();
    // The first piece falls on the first contact step and the others 31 apart: 1, 32, 63. The loop
    // stops at 64, well before the next one is due at 94.
    EXPECT_EQ(dropped, (std::vector<int>{1, 32, 63}));
    // The copies keep the template's name but must show the hair piece in place of its sparkle.
    for (auto* s : world.FindObjectsOfType<engine::SpriteRenderer>(true))
        if (s->GetObject().Name() == "Sparkle") EXPECT_EQ(s->sprite, engine::Sprite::Emoji("〰️"));

    Hold(*sponge, {5, 0});
    EXPECT_TRUE(smudge->effectAnimaion->ActiveSelf());
    // The sponge is moved away without being released, so the bubbles must stop because the
    // contact ended, not because of a release.
    Hold(*sponge, {5, -3}, 0.1f);
    Run(0.15f);
    EXPECT_FALSE(smudge->effectAnimaion->ActiveSelf()) << "off 0.1 s after the sponge leaves";
    Release();
}

// piecesSprite is left empty here. The effect must still be made, and the log must tell whoever
// set up the hair that its list has nothing in it.
TEST_F(FaceCare, AStrayHairWithoutPiecesDropsTheTemplatesOwnPictureAndSaysSo) {
    Object* spot = Spot("Hair", {0, 0}, true);
    auto* hair = spot->AddComponent<TocRoi>();
    hair->collider2d = spot->GetComponent<engine::BoxArea>();
    hair->effectPb = Sparkle();
    ItemDrag* brush = Draggable("Brush", {0, -3});
    Frames(1);
    Rub(*brush, {0, 0}, 1.5f);
    EXPECT_GE(Sparkles(), 1);
    EXPECT_TRUE(logs.Contains("no hair pieces to pick from"));
}

TEST_F(FaceCare, TheShowerSprayStopsWhenTheShowerIsPutAwayWhileHeld) {
    ItemDrag* head = Draggable("Shower", {0, -3});
    // The spray component shares the object with its ItemDrag, so hiding the shower hides both at
    // once.
    auto* shower = head->GetObject().AddComponent<VoiSen>();
    shower->itemDrag = head;
    shower->effect = Make("Spray", {}, nullptr, false);
    Frames(1);
    Hold(*head, {2, 0});
    EXPECT_TRUE(shower->effect->ActiveSelf());
    Release();
    EXPECT_FALSE(shower->effect->ActiveSelf());
    // The shower is home again after 0.5 s, so the second hold presses it where it started.
    Run(0.6f);
    Hold(*head, {2, 0});
    head->GetObject().SetActive(false); // what a face being rinsed does
    // The finger lifts when the shower is already hidden, so the spray cannot count on a normal
    // release to be turned off.
    Release();
    EXPECT_FALSE(shower->effect->ActiveSelf());
}

// The bottle flies in while its ItemDrag is off, and the drag is switched on later with the
// landing place as its start.
TEST_F(FaceCare, TheCleanserBecomesUsableWhereItLandedAndOnlyOnceItHasLanded) {
    struct Case { float flight; double usableAt; };
    // The 2 s flight opens the bottle at 2.3 s, 0.3 s more than the flight. The 0.5 s flight does
    // not open it at 0.8 s but at 1.5 s, so a short flight still has to wait.
    for (Case c : {Case{0.5f, 1.5}, Case{2.0f, 2.3}}) {
        SCOPED_TRACE(c.flight);
        Object* bar = Make("Bar", {3, -2});
        // The bar is moved and scaled so that local and world positions differ; a start position
        // kept in local terms would then fail the checks below.
        bar->SetLocalScale(2);
        ItemDrag* drag = Draggable("Cleanser", {0, 0}, false, bar);
        auto* fly = drag->GetObject().AddComponent<ItemAnimation>();
        fly->From = {2, 3, 0};
        fly->To = {1, 0.5f, 0};
        fly->timeAnimation = c.flight;
        // The flight starts switched off, because SuaRuaMat is the one to run it through
        // uiAnimation.
        fly->SetEnabled(false);
        auto* bottle = drag->GetObject().AddComponent<SuaRuaMat>();
        bottle->itemDrag = drag;
        bottle->uiAnimation = fly;
        const double t0 = Now();
        ASSERT_TRUE(RunUntil([&] { return drag->Enabled(); }, 4));
        EXPECT_NEAR(Now() - t0, c.usableAt, 0.05);
        // From the bar at {3, -2}: 3 + 2 * 1 = 5 and -2 + 2 * 0.5 = -1.
        const Vec3 landed{5, -1, 0}; // the bar's place plus twice the local end
        EXPECT_NEAR(drag->startPositon.x, landed.x, 1e-3);
        EXPECT_NEAR(drag->startPositon.y, landed.y, 1e-3);
        Drag(*drag, {-3, 2});
        Run(0.6f);
        EXPECT_NEAR(drag->GetObject().Position().x, landed.x, 1e-3) << "it comes back to where it landed";
        EXPECT_NEAR(drag->GetObject().Position().y, landed.y, 1e-3);
        ClearScene();
    }
}

// Separates the answer to a press from the change of hair. The log line comes for each press,
// while the hair, the extras and the reaction count move only for a style she does not wear yet.
TEST_F(FaceCare, EveryHairButtonMakesTheGirlReactButOnlyANewStyleChangesHer) {
    Object* girlObj = Make("Girl");
    auto* girl = girlObj->AddComponent<GirlActions>();
    for (int i = 0; i < 3; ++i) girl->hairList.push_back(Make("Hair" + std::to_string(i), {}, girlObj, i == 0));
    girl->hoaTai = Make("Earrings", {}, girlObj, false);
    girl->kinhHong = Make("PinkGlasses", {}, girlObj, false);
    Object* button = Make("Button", {4, 0});
    Area(button);
    auto* hairItem = button->AddComponent<HairItem>();
    hairItem->goMessage = girlObj;
    hairItem->message = "UpdateItemHair";
    Frames(1);
    struct Press { int id; int shown; bool extras; };
    // 0 is the style already worn, 7 and -1 lie outside the three styles, the first 2 is a real
    // change that also brings the earrings and glasses, and the second 2 repeats it.
    for (Press p : {Press{0, 0, false}, Press{7, 0, false}, Press{-1, 0, false}, Press{2, 2, true}, Press{2, 2, true}}) {
        SCOPED_TRACE(p.id);
        // Cleared for each press, or the line from the first press of 2 would satisfy the check
        // for the second.
        logs.Clear();
        hairItem->id = p.id;
        Tap(*hairItem);
        EXPECT_TRUE(logs.Contains("Girl Action " + std::to_string(p.id))) << "she answers every press";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(girl->hairList[size_t(i)]->ActiveSelf(), i == p.shown);
        EXPECT_EQ(girl->hoaTai->ActiveSelf(), p.extras);
        EXPECT_EQ(girl->kinhHong->ActiveSelf(), p.extras);
    }
    // Five presses, but only the first press of 2 counts as a reaction.
    EXPECT_EQ(girl->Reactions(), 1);
    // The name of the operation is looked up on the girl when the button is tapped, so a wrong
    // name shows only then, and it must pass without an error.
    hairItem->message = "NoSuchOperation";
    Tap(*hairItem);
    EXPECT_FALSE(logs.Contains("error")) << "a message nobody takes is not an error";
}

} // namespace
} // namespace charactertest

// The drawing board on a small world: its set-up, where a finger or a pen
// draws, strokes that never join across a pause, the two phases and their
// completion objects, the rainbow timer, and boards with missing or
// mismatched pictures.
#include <memory>

#include <gtest/gtest.h>

#include "games/drawing/drawn_final.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/world_frames.h"

namespace {

using drawing::kBlank;
using engine::Color32;
using engine::Object;
using engine::PixelTexture;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

constexpr int kSize = 40;    // board pixels a side
constexpr int kPerUnit = 10; // fixCicle: the board is 4 units wide
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kGreen{0, 180, 0, 255};

std::shared_ptr<PixelTexture> Solid(Color32 c, int size = kSize) { return std::make_shared<PixelTexture>(size, size, c); }

engine::TemplateRef Marker(const char* name) {
    return std::make_shared<engine::Template>(name, std::make_unique<Object>(name));
}

class BoardTest : public ::testing::Test {
public:
    void SetUp() override {
        world.MakeCurrent();
        world.CreateScene("scene");
    }

    template <class Board = DrawnFinal>
    Board* MakeBoard(Object* parent = nullptr, Vec3 at = {}, bool withCover = true) {
        Object* o = world.CreateObject("Board", parent);
        o->SetLocalPosition(at);
        o->AddComponent<engine::SpriteRenderer>()->sprite = Sprite::FromTexture(Solid(kWhite));
        Board* b = o->AddComponent<Board>();
        b->fixCicle = kPerUnit;
        b->R = 4;
        if (withCover) b->coverTex = Sprite::FromTexture(Solid(kGreen));
        return b;
    }
    Object* Make(const char* name, bool active = true) {
        Object* o = world.CreateObject(name);
        o->SetActive(active);
        return o;
    }
    // A fresh scene for the next case of a table.
    void Restart() {
        world.UnloadScene(world.ActiveScene());
        Frame();
        world.CreateScene("scene");
    }
    int CountRoots(const std::string& name) {
        int n = 0;
        for (auto& o : world.ActiveScene()->Roots()) n += o->Name() == name;
        return n;
    }
    engine::InputSystem& Input() { return engine::InputSystem::Of(world); }
    void Frame() { world.Step(testsupport::kFrame); }
    void Frames(int n) { testsupport::StepFrames(world, n); }
    // Finger down at the first point, one frame per further point, up.
    void Rub(std::initializer_list<Vec2> points) {
        auto it = points.begin();
        Input().InjectPointerDownAt(*it);
        Frame();
        for (++it; it != points.end(); ++it) {
            Input().InjectPointerMoveAt(*it);
            Frame();
        }
        Input().InjectPointerUpAt(*(points.end() - 1));
        Frame();
    }
    // Rows across the whole board, close enough for R = 4 to leave no gap.
    void RubAll(std::initializer_list<float> rows = {-1.85f, -1.3f, -0.75f, -0.2f, 0.35f, 0.9f, 1.45f, 2.0f}) {
        for (float y : rows) Rub({{-2.2f, y}, {2.4f, y}});
    }
    static Color32 Pixel(const DrawController* b, int x, int y) { return b->eraseTex->GetPixel(x, y); }

    engine::World world;
    engine::LogCapture logs;
};

TEST_F(BoardTest, StartsFromItsSpriteOrABlankCoverSizedBoard) {
    DrawnFinal* fromSprite = MakeBoard();
    Object* coverOnly = world.CreateObject("CoverOnly");
    coverOnly->AddComponent<engine::SpriteRenderer>();
    auto* blank = coverOnly->AddComponent<DrawnFinal>();
    blank->coverTex = Sprite::FromTexture(Solid(kGreen, 24));
    fromSprite->myColor = {0, 0, 1, 0.3f};
    Frame();

    ASSERT_TRUE(fromSprite->Ready());
    EXPECT_EQ(Pixel(fromSprite, 5, 5), kWhite);
    EXPECT_EQ(fromSprite->myColor.a, 1) << "the brush colour is made opaque";
    auto* r = fromSprite->GetObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(r->sprite.texture, fromSprite->eraseTex) << "the board shows the texture it paints";
    EXPECT_NE(fromSprite->eraseTex, fromSprite->currentTex) << "the starting picture is copied, not painted";
    ASSERT_TRUE(blank->Ready());
    EXPECT_EQ(blank->eraseTex->Width(), 24);
    EXPECT_EQ(blank->eraseTex->GetPixel(3, 3), kBlank);
}

TEST_F(BoardTest, BoardsMissingAPictureOrACoverAreHarmless) {
    // No renderer, or a renderer with nothing to draw on: the board stays off.
    Object* bare = Make("Bare");
    auto* noRenderer = bare->AddComponent<DrawnFinal>();
    Object* empty = Make("Empty");
    empty->AddComponent<engine::SpriteRenderer>();
    auto* nothing = empty->AddComponent<DrawnFinal>();
    // No cover, or a cover of another size: nothing to complete, so the
    // board is in its wiping phase at once.
    DrawnFinal* noCover = MakeBoard(nullptr, {}, false);
    DrawnFinal* mismatched = MakeBoard();
    mismatched->coverTex = Sprite::FromTexture(Solid(kGreen, 16));
    noCover->actionNext = Make("Next", false);
    noCover->actionNext1 = Make("Wiped", false);
    Frame();
    EXPECT_FALSE(noRenderer->Enabled());
    EXPECT_FALSE(nothing->Enabled());
    EXPECT_TRUE(logs.Contains("has no sprite renderer"));
    EXPECT_TRUE(logs.Contains("has no picture to draw on"));
    EXPECT_TRUE(logs.Contains("cover 16x16 does not match picture 40x40"));
    for (DrawnFinal* b : {noCover, mismatched}) {
        EXPECT_TRUE(b->checkEnd);
        EXPECT_EQ(b->CoverTexture(), nullptr);
    }

    // Rubbing reveals nothing and says so once; wiping it all away finishes it.
    Rub({{0, 0}, {0.5f, 0}});
    EXPECT_EQ(Pixel(noCover, 18, 18), kWhite);
    EXPECT_FALSE(noCover->actionNext->ActiveSelf());
    noCover->mode = MODE::DEL;
    mismatched->mode = MODE::DEL;
    RubAll();
    EXPECT_TRUE(noCover->checkClear1);
    EXPECT_TRUE(noCover->actionNext1->ActiveSelf());
    EXPECT_FALSE(noCover->actionNext->ActiveSelf());
}

TEST_F(BoardTest, PointMapsThroughFixCicleFromTheBoardCentre) {
    // World positions for DrawnFinal; for DrawController the board's parent
    // space, so a board inside a moved group still draws under the finger.
    Object* group = Make("Group");
    group->SetLocalPosition({3, 1, 0});
    group->SetLocalScale(2);
    DrawnFinal* world1 = MakeBoard(nullptr, {-4, 0, 0});
    DrawController* local = MakeBoard<DrawController>(group, {0.5f, 0, 0});
    Frame();
    // DrawController: (pointer in the group's space - board) x 10, + 20 - R / 2.
    EXPECT_EQ(local->StrokePoint({4, 1, 0}), (Vec3{18, 18, 0}));    // over the board's origin
    EXPECT_EQ(local->StrokePoint({6, 2, 0}), (Vec3{28, 23, 0}));    // one unit right, half up in the group
    EXPECT_EQ(world1->StrokePoint({-4, 0, 0}), (Vec3{18, 18, 0}));
    EXPECT_EQ(world1->StrokePoint({-3.05f, -0.55f, 0}), (Vec3{27, 13, 0})); // whole part: towards 0
    EXPECT_EQ(world1->StampPoint({-3.85f, 0.15f, 0}), (Vec2{35, 35})); // the stamp: 100 px per unit, unmoved
    // A pen flung far away still maps to a whole number.
    EXPECT_EQ(world1->StrokePoint({1e20f, 0, 0}).x, float(10000000 + 20 - 2));

    world1->mode = MODE::CO;
    world1->myColor = {1, 0, 0, 1};
    Rub({{-4, 0}});
    EXPECT_EQ(Pixel(world1, 18, 18), (Color32{255, 0, 0, 255}));
}

TEST_F(BoardTest, StrokesNeverJoinAcrossAPause) {
    // Two strokes, at the left and at the right of the board: the pixels
    // between them stay white whatever happened between the strokes.
    struct Pause {
        const char* name;
        void (*between)(BoardTest&, DrawnFinal&, Object& gate);
    };
    const Pause pauses[] = {
        {"finger lifted", [](BoardTest&, DrawnFinal&, Object&) {}},
        {"board off while the finger was up",
         [](BoardTest& t, DrawnFinal& b, Object&) { b.SetEnabled(false); t.Frame(); }},
        {"gate closed while the finger was up",
         [](BoardTest& t, DrawnFinal&, Object& gate) { gate.SetActive(false); t.Frame(); }},
    };
    for (const Pause& p : pauses) {
        SCOPED_TRACE(p.name);
        Restart();
        DrawnFinal* b = MakeBoard();
        Object* gate = Make("Gate");
        b->thing2Checks = {gate};
        b->mode = MODE::CO;
        b->myColor = {1, 0, 0, 1};
        Frame();
        // The first stroke's finger goes up while the board does not look.
        Input().InjectPointerDownAt({-1.5f, 0});
        Frame();
        p.between(*this, *b, *gate);
        Input().InjectPointerUpAt({-1.5f, 0});
        Frame();
        b->SetEnabled(true);
        gate->SetActive(true);
        Rub({{1.5f, 0}});
        EXPECT_EQ(Pixel(b, 3, 18), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(Pixel(b, 33, 18), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(Pixel(b, 18, 18), kWhite);
    }
}

TEST_F(BoardTest, ANewPenStartsANewStroke) {
    DrawnFinal* b = MakeBoard();
    b->mode = MODE::CO;
    b->myColor = {1, 0, 0, 1};
    Object* cloth = Make("Cloth");
    Object* mop = Make("Mop");
    cloth->SetPosition({-1.5f, 0, 0});
    mop->SetPosition({1.5f, 0, 0});
    b->pen = cloth;
    Frames(2);
    b->pen = mop;
    Frames(2);
    EXPECT_EQ(Pixel(b, 3, 18), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(b, 33, 18), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(b, 18, 18), kWhite);
}

TEST_F(BoardTest, GateListAllowsDrawingWhileOneOfItsObjectsIsActive) {
    struct Case { const char* name; int objects; int active; bool draws; };
    const Case cases[] = {
        {"no list", 0, 0, true},
        {"one of two active", 2, 1, true},
        {"none active", 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        DrawnFinal* b = MakeBoard();
        b->mode = MODE::CO;
        b->myColor = {1, 0, 0, 1};
        for (int i = 0; i < c.objects; ++i) b->thing2Checks.push_back(Make("Gate", i < c.active));
        Frame();
        Rub({{0, 0}});
        EXPECT_EQ(Pixel(b, 18, 18) != kWhite, c.draws);
    }
}

TEST_F(BoardTest, CompletingThePictureEndsTheFillPhaseInTheSameFrame) {
    DrawnFinal* b = MakeBoard();
    b->R = 5;
    b->actionNext = Make("Next", false);
    b->currentObject = Make("Outline");
    b->objectVisible = Make("Crayon");
    b->myPen = Make("MyPen");
    b->myPen->SetPosition({2, 2, 0});
    b->winEffect = Marker("Confetti");
    Object* cloth = Make("Cloth");
    b->pen1 = cloth;
    cloth->SetPosition({5, 5, 0}); // off the board until it is used
    Frame();

    // Rub until the check passes, then lift the finger: nothing more is drawn.
    float y = -1.85f;
    Input().InjectPointerDownAt({-2.2f, y});
    Frame();
    int frames = 0;
    while (!b->isFill && frames++ < 200) {
        Input().InjectPointerMoveAt({frames % 2 ? 2.4f : -2.2f, y});
        Frame();
        if (frames % 2 == 0) y += 0.5f;
    }
    ASSERT_TRUE(b->isFill);
    Input().InjectPointerUpAt({0, 0});
    EXPECT_TRUE(b->checkEnd);
    EXPECT_TRUE(b->actionNext->ActiveSelf());
    EXPECT_FALSE(b->objectVisible->ActiveSelf());
    EXPECT_EQ(b->pen, engine::Handle<Object>(cloth));
    EXPECT_FALSE(b->myPen->ActiveSelf());
    EXPECT_EQ(b->myPen->Position(), (Vec3{0, 0, 0}));
    ASSERT_NE(world.Find("Confetti"), nullptr);
    EXPECT_EQ(world.Find("Confetti")->Position(), (Vec3{0, 0, 0}));
    for (int y2 = 0; y2 < kSize; ++y2)
        for (int x = 0; x < kSize; ++x) ASSERT_EQ(Pixel(b, x, y2), kGreen) << "the picture snaps complete";
    EXPECT_EQ(b->mode, MODE::TEXT);
    Frame();
    EXPECT_EQ(world.Find("Outline"), nullptr);

    // The eraser comes 0.5 s after the phase ended.
    testsupport::StepFor(world, DrawController::kEraserDelay - 0.05f);
    EXPECT_EQ(b->mode, MODE::TEXT);
    testsupport::StepFor(world, 0.1f);
    EXPECT_EQ(b->mode, MODE::DEL);
}

TEST_F(BoardTest, WipingTheBoardCleanRewardsOnce) {
    DrawnFinal* b = MakeBoard(nullptr, {}, false); // a board only to wipe
    b->mode = MODE::DEL;
    b->actionNext1 = Make("Done", false);
    b->currentObject1 = Make("Dirt");
    b->posInseffect = Make("Here");
    b->posInseffect->SetPosition({1, -2, 0});
    b->effect = Marker("Sparkle");
    Object* cloth = Make("Cloth");
    b->pen = cloth;
    for (float y = -1.85f; y <= 2.1f && !b->checkClear1; y += 0.55f)
        for (float x = -2.2f; x <= 2.4f; x += 0.2f) {
            cloth->SetPosition({x, y, 0});
            Frame();
        }
    ASSERT_TRUE(b->isClear);
    EXPECT_TRUE(b->actionNext1->ActiveSelf());
    EXPECT_FALSE(b->currentObject1->ActiveSelf());
    EXPECT_EQ(Pixel(b, 20, 20), kBlank) << "cleared to the empty value";
    Frames(10); // the pen keeps moving over the clean board
    EXPECT_EQ(CountRoots("Sparkle"), 1);
    EXPECT_EQ(world.Find("Sparkle")->Position(), (Vec3{1, -2, 0}));
}

TEST_F(BoardTest, RainbowBrushChangesColourEveryFiftiethOfASecond) {
    DrawnFinal* b = MakeBoard();
    b->myColor = {1, 0, 0, 1};
    Frame();
    testsupport::StepFor(world, 0.5f);
    EXPECT_EQ(b->myColor, (engine::Color{1, 0, 0, 1})) << "other tools keep their colour";
    b->mode = MODE::SEVEL;
    int changes = 0;
    engine::Color last = b->myColor;
    for (int i = 0; i < 60; ++i) {
        Frame();
        if (!(b->myColor == last)) ++changes, last = b->myColor;
        EXPECT_EQ(b->myColor.a, 1);
    }
    EXPECT_NEAR(changes, 20, 1) << "one change per 0.05 s over one second";
}

TEST_F(BoardTest, SetCanClearStartsTheNextBandUnderTheFinger) {
    DrawnFinal* b = MakeBoard();
    b->mode = MODE::CO;
    b->myColor = {1, 0, 0, 1};
    Object* cloth = Make("Cloth");
    cloth->SetPosition({1.5f, 0, 0});
    b->pen = cloth;
    Frame();
    // The finger is on the left; the next segment starts there, not at a
    // point scaled some other way.
    Input().InjectPointerDownAt({-1.5f, 0});
    Frame();
    b->SetCanClear(true);
    EXPECT_EQ(b->from, b->StrokePoint({-1.5f, 0, 0}));
    b->setCanFill(true);
    EXPECT_EQ(b->from, b->StrokePoint({-1.5f, 0, 0}));
}

TEST_F(BoardTest, StampPrintsWhereTheFingerIsEvenOffTheBoard) {
    DrawnFinal* b = MakeBoard();
    b->mode = MODE::ADDTEXT;
    b->muc = Sprite::FromTexture(Solid({200, 0, 200, 255}, 10));
    Frame();
    Rub({{-0.18f, -0.18f}});                             // near the lower-left corner: cut
    Rub({{-5, 0}, {5, 0}, {0, 9}, {0, -9}, {0.18f, 0.18f}}); // off every side, then near the upper right
    EXPECT_EQ(Pixel(b, 0, 0), (Color32{200, 0, 200, 255}));
    EXPECT_EQ(Pixel(b, 39, 39), (Color32{200, 0, 200, 255}));
    EXPECT_EQ(Pixel(b, 20, 20), kWhite);
    int sizeLines = 0;
    for (auto& line : logs.Lines()) sizeLines += line.text.find(',') != std::string::npos && line.text.size() <= 7;
    EXPECT_EQ(sizeLines, 2) << "the size printed once per press, not every held frame";
}

} // namespace
